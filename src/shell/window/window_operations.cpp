/*
 * Registers the operations that act on the main window, each a handler that receives the call and
 * a Responder. Most parse their arguments as a JSON object through with_arguments and answer at
 * once with "null", a JSON value or a refusal. dialog.open answers later from the native chooser's
 * response signal, unless a test hook answers it directly. process.restart only sets a flag and
 * destroys the window; restart_requested and start_again are there for the caller once the main
 * loop has ended.
 */
#include "shell/window/window_operations.hpp"

#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/log.hpp"
#include "shell/app_identity.hpp"
#include "shell/builtins/operation_arguments.hpp"

// Declared here so that posix_spawn can hand the current environment unchanged to the new process.
extern char** environ;

namespace quorvel_shell {
namespace {

using nlohmann::json;

// The JSON text answered by every operation that has no result, so the page receives null.
constexpr std::string_view kNull = "null";

// Runs `body` with the call's arguments read, or refuses when they are not
// an object.
template <typename Body>
MainThreadOperation with_arguments(Body body) {
  // The body's outcome is answered synchronously. The body is copied into the handler, so anything
  // it captures by reference, such as the window, must live as long as the router.
  return [body](const CommandCall& call, Responder responder) {
    auto arguments = OperationArguments::parse(call.name, call.arguments);
    if (!arguments) return responder.answer(refuse(arguments.error()));
    responder.answer(body(*arguments, call));
  };
}

// Accepts either a colour text that gdk_rgba_parse understands, or three or four unsigned integers
// from 0 to 255, with alpha defaulting to 255. For example, [255, 128, 0] gives {1.0, 0.502, 0.0,
// 1.0}. Negative, fractional or larger numbers give nullopt.
std::optional<GdkRGBA> colour_from(const json& value) {
  GdkRGBA colour{};
  if (value.is_string()) {
    if (!gdk_rgba_parse(&colour, value.get<std::string>().c_str())) return std::nullopt;
    return colour;
  }
  if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
  double parts[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number_unsigned() || value[i].get<std::uint64_t>() > 255) return std::nullopt;
    parts[i] = static_cast<double>(value[i].get<std::uint64_t>());
  }
  return GdkRGBA{parts[0] / 255, parts[1] / 255, parts[2] / 255, parts[3] / 255};
}

// With `multiple` the answer is a JSON array of paths; otherwise it is the first path as a JSON
// string. An empty selection gives "null". Filenames that are not valid UTF-8 have their bad bytes
// replaced rather than making dump throw. Each filename is freed as it is copied.
std::string chosen_paths(GtkFileChooser* chooser, bool multiple) {
  GSList* files = gtk_file_chooser_get_filenames(chooser);
  json paths = json::array();
  for (GSList* file = files; file != nullptr; file = file->next) {
    paths.push_back(static_cast<const char*>(file->data));
    g_free(file->data);
  }
  g_slist_free(files);
  if (paths.empty()) return std::string(kNull);
  return (multiple ? paths : paths.front()).dump(-1, ' ', false, json::error_handler_t::replace);
}

// The dialog is not tied to a scope. The response handler answers and then unrefs it, and Pending,
// which holds the Responder, is deleted by the closure's destroy callback when the handler goes
// away with the dialog. Cancelling or closing the chooser answers null.
void ask_file_chooser(GtkWindow* parent, const FileQuestion& question, Responder responder) {
  const GtkFileChooserAction action =
      question.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(question.title ? question.title->c_str() : nullptr, parent, action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), question.multiple ? TRUE : FALSE);
  if (question.default_path)
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), question.default_path->c_str());
  struct Pending {
    Responder responder;
    bool multiple;
  };
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkNativeDialog* native, gint response, gpointer data) {
        auto& pending = *static_cast<Pending*>(data);
        pending.responder.answer(response == GTK_RESPONSE_ACCEPT
                                     ? chosen_paths(GTK_FILE_CHOOSER(native), pending.multiple)
                                     : std::string(kNull));
        // Drops the reference taken at creation, once the answer has already been sent.
        g_object_unref(native);
      }),
      new Pending{std::move(responder), question.multiple},
      [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); }, G_CONNECT_DEFAULT);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

// Reads the four arguments in a fixed order, and the first failure is the refusal. directory and
// multiple default to false; title and defaultPath may be absent.
tl::expected<FileQuestion, std::string> file_question_of(const CommandCall& call) {
  auto arguments = OperationArguments::parse(call.name, call.arguments);
  if (!arguments) return tl::make_unexpected(arguments.error());
  auto directory = arguments->flag("directory", false);
  if (!directory) return tl::make_unexpected(directory.error());
  auto multiple = arguments->flag("multiple", false);
  if (!multiple) return tl::make_unexpected(multiple.error());
  auto title = arguments->optional_text("title");
  if (!title) return tl::make_unexpected(title.error());
  auto default_path = arguments->optional_text("defaultPath");
  if (!default_path) return tl::make_unexpected(default_path.error());
  return FileQuestion{*directory, *multiple, std::move(*title), std::move(*default_path)};
}

// Set only by process.restart and read through restart_requested.
std::atomic<bool> restart_asked{false};

}  // namespace

bool restart_requested() { return restart_asked; }

// readlink does not write a terminating NUL, so one byte is kept free for the one added after the
// call. A failed or empty read logs the error and starts nothing. The child gets only its own path
// as argv, and it is not waited for.
void start_again() {
  char resolved[4096];
  const ssize_t length = ::readlink("/proc/self/exe", resolved, sizeof resolved - 1);
  if (length <= 0) {
    quorvel_common::log::error("restart", std::strerror(errno));
    return;
  }
  resolved[length] = '\0';
  char* argv[] = {resolved, nullptr};
  pid_t child = -1;
  // posix_spawn returns an error number instead of setting errno, so that number is what gets
  // logged.
  if (const int failed = ::posix_spawn(&child, resolved, nullptr, nullptr, argv, environ); failed != 0)
    quorvel_common::log::error("restart", std::strerror(failed));
}

void add_window_operations(CommandRouter& router, MainWindow& window, FileQuestionAnswer answer_file_question) {
  router.add_operation("window.show", [&window](const CommandCall&, Responder responder) {
    // Presents the window, raising it and making it visible.
    gtk_window_present(window.window());
    responder.answer(std::string(kNull));
  });
  router.add_operation("window.title", [&window](const CommandCall&, Responder responder) {
    responder.answer(json_string(gtk_window_get_title(window.window())));
  });
  router.add_operation("window.set_title", with_arguments([&window](const OperationArguments& arguments,
                                                                    const CommandCall&) -> CommandOutcome {
                         // optional_text separates a value of the wrong type, which is an error,
                         // from an absent value, which is an empty optional; the absent case gets
                         // its own refusal.
                         auto title = arguments.optional_text("title");
                         if (!title) return refuse(title.error());
                         if (!*title) return refuse(arguments.error("title", "is missing"));
                         gtk_window_set_title(window.window(), (*title)->c_str());
                         return std::string(kNull);
                       }));
  router.add_operation("window.set_theme", with_arguments([&window](const OperationArguments& arguments,
                                                                    const CommandCall&) -> CommandOutcome {
                         // An absent theme gives nullopt, which clears the preference; "dark"
                         // gives true and "light" gives false.
                         auto theme = arguments.optional_text("theme");
                         if (!theme) return refuse(theme.error());
                         if (*theme && **theme != "dark" && **theme != "light")
                           return refuse(arguments.error("theme", "must be \"light\", \"dark\" or null"));
                         window.set_theme(*theme ? std::optional<bool>(**theme == "dark") : std::nullopt);
                         return std::string(kNull);
                       }));
  router.add_operation("window.set_background_color", with_arguments([&window](const OperationArguments& arguments,
                                                                               const CommandCall&) -> CommandOutcome {
                         const json* value = arguments.find("color");
                         // Without "color" the window returns to the built-in background from
                         // kMainWindow, fully opaque; each 0–255 component is divided by 255.
                         if (value == nullptr) {
                           const auto& rgb = kMainWindow.background;
                           window.set_background(GdkRGBA{rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0});
                           return std::string(kNull);
                         }
                         const auto colour = colour_from(*value);
                         if (!colour)
                           return refuse(arguments.error("color", "must be [r, g, b], [r, g, b, a] or a colour text"));
                         window.set_background(*colour);
                         return std::string(kNull);
                       }));
  router.add_operation("window.start_dragging", [&window](const CommandCall&, Responder responder) {
    window.start_dragging();
    responder.answer(std::string(kNull));
  });
  router.add_operation("window.internal_toggle_maximize", [&window](const CommandCall&, Responder responder) {
    // Toggles from the current state, so two calls bring the window back to where it started.
    if (gtk_window_is_maximized(window.window()))
      gtk_window_unmaximize(window.window());
    else
      gtk_window_maximize(window.window());
    responder.answer(std::string(kNull));
  });
  router.add_operation("window.destroy", [&window](const CommandCall&, Responder responder) {
    responder.answer(std::string(kNull));
    gtk_widget_destroy(GTK_WIDGET(window.window()));
  });

  router.add_operation("event.listen", with_arguments([&window](const OperationArguments& arguments,
                                                                const CommandCall& call) -> CommandOutcome {
                         auto event = arguments.optional_text("event");
                         if (!event) return refuse(event.error());
                         // An absent event is an empty optional, which also differs from
                         // "close-requested" and is refused with the same message.
                         if (*event != "close-requested")
                           return refuse(arguments.error("event", "names no event of this window"));
                         auto channel = arguments.channel("handler");
                         if (!channel) return refuse(channel.error());
                         // The answer is the listener's id as a JSON number, which event.unlisten
                         // takes back as "id"; the channel is opened through the calling page's
                         // opener.
                         return std::to_string(window.add_close_listener(call.channels.open(*channel)));
                       }));
  router.add_operation("event.unlisten", with_arguments([&window](const OperationArguments& arguments,
                                                                  const CommandCall&) -> CommandOutcome {
                         auto id = arguments.unsigned_integer("id");
                         if (!id) return refuse(id.error());
                         window.remove_close_listener(*id);
                         return std::string(kNull);
                       }));

  router.add_operation("dialog.open", [&window, answer_file_question](const CommandCall& call, Responder responder) {
    auto question = file_question_of(call);
    if (!question) return responder.answer(refuse(question.error()));
    // Argument errors are refused even when a test hook is set. The hook answers synchronously
    // with its own JSON text, while the chooser answers only once the user responds.
    if (answer_file_question) return responder.answer(answer_file_question(*question));
    ask_file_chooser(window.window(), *question, std::move(responder));
  });

  // The window goes first, so that the page's storage is saved on the way out
  // (run() starts the program again once the main loop has ended).
  router.add_operation("process.restart", [&window](const CommandCall&, Responder responder) {
    // Set before the window is destroyed, so the flag is already true by the time the main loop
    // ends.
    restart_asked = true;
    responder.answer(std::string(kNull));
    gtk_widget_destroy(GTK_WIDGET(window.window()));
  });
}

}  // namespace quorvel_shell
