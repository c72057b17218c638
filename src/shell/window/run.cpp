#include "shell/window/run.hpp"

#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>

#include "common/log.hpp"
#include "persistence/data_dir.hpp"
#include "shell/app_identity.hpp"
#include "shell/builtins/portable_operations.hpp"
#include "shell/commands/command_dispatcher.hpp"
#include "shell/startup/setup.hpp"
#include "shell/updates/remote_update_source.hpp"
#include "shell/window/app_context.hpp"
#include "shell/window/app_scheme.hpp"
#include "shell/window/storage_flush.hpp"

namespace quorvel_shell {
namespace {

constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
// How long a start waits for a closing process to write the page's storage.
constexpr std::chrono::seconds kStorageFlushWait{15};

[[noreturn]] void stop(const std::string& message, int status) {
  quorvel_common::log::error("", message);
  std::fflush(nullptr);
  std::_Exit(status);
}

// Builds the application context on its own thread with an 8 MiB stack and
// waits for it.
AppContext context_on_large_stack() {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kContextThreadStack);
  tl::expected<AppContext, std::string> built = tl::make_unexpected(std::string("not built"));
  pthread_t thread;
  const int failed = pthread_create(
      &thread, &attributes,
      [](void* result) -> void* {
        pthread_setname_np(pthread_self(), "context");
        *static_cast<tl::expected<AppContext, std::string>*>(result) = build_app_context();
        return nullptr;
      },
      &built);
  pthread_attr_destroy(&attributes);
  if (failed != 0)
    stop(std::string("unable to create thread with 8MiB stack: ") + std::strerror(failed), kStartupFailureStatus);
  pthread_join(thread, nullptr);
  if (!built) stop("failed to create the application context: " + built.error(), kStartupFailureStatus);
  return std::move(*built);
}

// Browser storage (the interface's settings in localStorage) lives in the
// data directory, its caches in the user's cache folder.
WebKitWebContext* create_web_context(const std::filesystem::path& data_dir) {
  const std::string data = (data_dir / "webview").string();
  const std::string cache = (std::filesystem::path(g_get_user_cache_dir()) / "quorvel" / "webview").string();
  WebKitWebsiteDataManager* storage = webkit_website_data_manager_new("base-data-directory", data.c_str(),
                                                                      "base-cache-directory", cache.c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(storage);
  g_object_unref(storage);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return context;
}

void allow_automation(WebKitWebContext* context, MainWindow& window) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect(context, "automation-started",
                   G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer data) {
                     const std::string name(kProductName);
                     WebKitApplicationInfo* info = webkit_application_info_new();
                     webkit_application_info_set_name(info, name.c_str());
                     webkit_application_info_set_version(info, 2, 2, 0);
                     webkit_automation_session_set_application_info(session, info);
                     webkit_application_info_unref(info);
                     g_signal_connect(session, "create-web-view",
                                      G_CALLBACK(+[](WebKitAutomationSession*, gpointer main_window) {
                                        return static_cast<MainWindow*>(main_window)->view();
                                      }),
                                      data);
                   }),
                   &window);
}

// WebKit's network processes started by this one. /proc names a process by
// its first 15 characters, hence "WebKitNetworkPr".
std::vector<pid_t> network_helpers() {
  std::vector<pid_t> helpers;
  const std::string parent = std::to_string(::getpid());
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat_file(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat_file, line)) continue;
    const auto close = line.rfind(')');
    if (close == std::string::npos || line.find("WebKitNetworkPr") == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 2));
    std::string state;
    std::string ppid;
    fields >> state >> ppid;
    if (ppid == parent) helpers.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
  }
  return helpers;
}

// The page's localStorage reaches the disk only when WebKit's network process
// closes its session, which it does once the window's view and the context
// are gone, before it exits. Waits for that exit (at most a few seconds).
// REQUIRES: the view released.
void release_web_storage(WebKitWebContext* context) {
  const std::vector<pid_t> helpers = network_helpers();
  g_object_unref(context);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (const pid_t helper : helpers) {
    while (std::chrono::steady_clock::now() < deadline && ::waitpid(helper, nullptr, WNOHANG) == 0) {
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

}  // namespace

void run(const TestHooks& hooks) {
  const AppContext app = context_on_large_stack();
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = std::getenv("DISPLAY");
    stop(std::string("cannot open display: ") + (display != nullptr ? display : "(none)"), kStartupFailureStatus);
  }

  const std::filesystem::path data_dir = quorvel_persistence::data_dir();
  if (auto created = create_data_dir(data_dir); !created) stop(created.error().to_string(), kStartupFailureStatus);
  // The runtime and the window live until the process ends.
  auto* serial = new SerialWorker();
  auto* pool = new BlockingPool();
  auto* router = new CommandRouter(*serial, *pool);

  wait_for_storage_flush(data_dir, kStorageFlushWait);
  WebKitWebContext* context = create_web_context(data_dir);
  register_app_scheme(context, app);
  auto* window = new MainWindow(context, app.bridge_script, *router, hooks.allow_automation);
  if (hooks.allow_automation) allow_automation(context, *window);

  add_portable_operations(
      *router, make_update_source(hooks.update_settings.value_or(shipped_update_settings()), data_dir / "updates"),
      std::make_shared<ResourceTable>());
  add_window_operations(*router, *window, hooks.answer_file_question);
  commands::register_commands(*router);
  if (hooks.add_commands) hooks.add_commands(*router, *window);

  // The setup is the serial worker's first job: commands that arrive before
  // it has finished wait behind it, and the window paints meanwhile.
  serial->post([router, data_dir, before = hooks.before_setup] {
    if (before) before();
    auto state = set_up_application(data_dir);
    if (!state) stop(state.error().to_string(), kStartupFailureStatus);
    if (auto seeded = seed_default_school(**state); !seeded) stop(seeded.error().to_string(), kStartupFailureStatus);
    router->install_state(std::move(*state));
  });

  window->load_app();
  gtk_main();
  // The window is gone from the screen at once; the storage is written
  // after, while a new start waits for it.
  hold_storage_flush_lock(data_dir);
  gdk_display_flush(gdk_display_get_default());
  window->release_view();
  release_web_storage(context);
  if (restart_requested()) start_again();
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace quorvel_shell
