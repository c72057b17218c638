/*
 * Registers the commands that only the test program serves. add_test_commands creates one
 * WindowRecord, which is filled by the window's navigation-refused hook and by the first committed
 * load. It then adds synchronous commands that read or act on the GTK window, plus long-running
 * ones that stream on a channel or run a long solver search. Work that touches the window or the
 * web view is posted to the main thread, and the command's thread blocks on a future until that
 * work has answered.
 */
#include "app/test_commands.hpp"

#include <unistd.h>

#include <future>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "kelvane/builder.hpp"
#include "kelvane/ffi/solver.hpp"
#include "shell/window/main_thread.hpp"

namespace quorvel_e2e {
namespace {

using nlohmann::json;
using quorvel_shell::CommandCall;
using quorvel_shell::CommandMode;
using quorvel_shell::CommandOutcome;

// What the test program notes about its window, on the main thread only.
struct WindowRecord {
  // Set on the first committed load, so that later loads do not overwrite the recorded visibility.
  bool loaded = false;
  bool visible_at_first_load = false;
  std::vector<std::string> refused;
};

// Posts the job to the main thread and blocks until it has run. This is why the lambda can capture
// the job and the promise by reference.
template <typename Job>
auto on_main_thread_and_wait(Job job) {
  std::promise<decltype(job())> result;
  quorvel_shell::post_to_main_thread([&] { result.set_value(job()); });
  return result.get_future().get();
}

// Writes the web view's visible content to a PNG file. (WebKit's WebDriver
// screenshot waits for ever under Xvfb; the view's own snapshot does not.)
CommandOutcome screenshot(quorvel_shell::MainWindow& window, const CommandCall& call) {
  // at() throws when the arguments have no path.
  const std::string path = json::parse(call.arguments).at("path").get<std::string>();
  // The snapshot callback receives a pointer to this stack object. The object outlives the
  // callback because the function blocks on written.get() until the promise is set.
  struct Snapshot {
    std::string path;
    std::promise<std::string> done;
  } snapshot{path, {}};
  auto written = snapshot.done.get_future();
  quorvel_shell::post_to_main_thread([&] {
    webkit_web_view_get_snapshot(
        window.view(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        +[](GObject* view, GAsyncResult* result, gpointer data) {
          auto& pending = *static_cast<Snapshot*>(data);
          GError* error = nullptr;
          cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
          if (surface == nullptr) {
            // On failure, the promise carries GLib's error message, and the error is freed after
            // the message is copied into the string.
            pending.done.set_value(error->message);
            g_error_free(error);
            return;
          }
          const cairo_status_t status = cairo_surface_write_to_png(surface, pending.path.c_str());
          cairo_surface_destroy(surface);
          // An empty string means the PNG was written; any other text is the cairo status
          // description.
          pending.done.set_value(status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status));
        },
        &snapshot);
  });
  const std::string failure = written.get();
  if (!failure.empty()) return quorvel_shell::refuse(failure);
  return std::string("null");
}

CommandOutcome stream(const CommandCall& call) {
  const json arguments = json::parse(call.arguments);
  const auto count = arguments.at("count").get<std::uint64_t>();
  const auto channel = call.channels.open(*quorvel_shell::channel_named_by(arguments.at("channel")));
  // Each message is a JSON object holding its index, from 0 to count - 1.
  for (std::uint64_t index = 0; index < count; ++index) channel.send(json{{"index", index}}.dump());
  channel.end();
  // The extra send after end() has index count. Whether the channel still accepted it is reported
  // back as sentAfterEnd.
  const bool sent_after_end = channel.send(json{{"index", count}}.dump());
  return json{{"sent", count}, {"sentAfterEnd", sent_after_end}}.dump();
}

// A market-split problem: a few equations over many 0-1 variables with
// random weights. Tiny to state, and hard enough to keep one search worker
// busy for minutes.
CommandOutcome start_solve(const CommandCall&) {
  kelvane::builder::CpModelBuilder model;
  // The fixed seed gives the same 48 variables and weights on every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int64_t> weight(0, 99);
  std::vector<kelvane::builder::BoolVar> choices;
  for (int i = 0; i < 48; ++i) choices.push_back(model.new_bool_var());
  for (int row = 0; row < 6; ++row) {
    kelvane::builder::LinearExpr total;
    std::int64_t sum = 0;
    for (const auto& choice : choices) {
      const std::int64_t w = weight(random);
      total += choice * w;
      sum += w;
    }
    // Each of the 6 rows requires its weighted sum of chosen variables to equal half the row's
    // total weight, using integer division (a total of 2377 gives 1188).
    model.add_linear_constraint(total, kelvane::builder::ClosedInterval{sum / 2, sum / 2});
  }
  kelvane::ffi::SatParameters parameters;
  // One worker and a 600-second cap keep the search on a single thread for a bounded time.
  parameters.set_num_workers(1);
  parameters.set_max_time_in_seconds(600);
  kelvane::ffi::Solver solver;
  const auto response = solver.solve(model.model(), parameters, {});
  // Answers with the solver status as an integer once the search ends.
  return json{{"status", static_cast<int>(response.status())}}.dump();
}

}  // namespace

void add_test_commands(quorvel_shell::CommandRouter& router, quorvel_shell::MainWindow& window) {
  // The same record is read by test_window and written by the navigation hook and the load-changed
  // handler.
  auto* record = new WindowRecord();
  window.on_navigation_refused = [record](std::string_view uri) { record->refused.emplace_back(uri); };
  g_signal_connect(window.view(), "load-changed",
                   G_CALLBACK(+[](WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
                     auto& noted = *static_cast<WindowRecord*>(data);
                     // Only the first committed load is recorded, and it captures whether the
                     // toplevel window was visible at that moment.
                     if (event != WEBKIT_LOAD_COMMITTED || noted.loaded) return;
                     noted.loaded = true;
                     noted.visible_at_first_load = gtk_widget_get_visible(gtk_widget_get_toplevel(GTK_WIDGET(view)));
                   }),
                   record);

  router.add_command("test_state", CommandMode::Sync, [](const CommandCall& call) -> CommandOutcome {
    // setupDone is true once the call carries a state; dataDir stays null until then.
    return json{{"setupDone", call.state != nullptr},
                {"pid", ::getpid()},
                {"dataDir", call.state ? json(call.state->data_dir.string()) : json()}}
        .dump();
  });
  router.add_command("test_window", CommandMode::Sync, [&window, record](const CommandCall&) -> CommandOutcome {
    // GTK calls run on the main thread. This command returns the window's visibility, size and
    // title, together with the record.
    return on_main_thread_and_wait([&] {
      int width = 0;
      int height = 0;
      gtk_window_get_size(window.window(), &width, &height);
      return json{{"visible", gtk_widget_get_visible(GTK_WIDGET(window.window())) != FALSE},
                  {"visibleAtFirstLoad", record->visible_at_first_load},
                  {"width", width},
                  {"height", height},
                  {"title", gtk_window_get_title(window.window())},
                  {"refusedNavigations", record->refused}}
          .dump();
    });
  });
  router.add_command("test_screenshot", CommandMode::Sync,
                     [&window](const CommandCall& call) { return screenshot(window, call); });
  router.add_command("test_request_close", CommandMode::Sync, [&window](const CommandCall&) -> CommandOutcome {
    return on_main_thread_and_wait([&] {
      // Asks the window to close, the same request its close button makes, so close handling runs
      // as it would for a user.
      gtk_window_close(window.window());
      return std::string("null");
    });
  });
  // Both of these commands block for their whole run, so they are registered as long-running.
  router.add_command("test_stream", CommandMode::LongRunning, stream);
  router.add_command("test_start_solve", CommandMode::LongRunning, start_solve);
}

}  // namespace quorvel_e2e
