/*
 * Installs the bridge script into a new WebKit content manager and turns each script message that
 * expects a reply into a router dispatch. on_message reads the message as a two-element array of
 * strings, wraps WebKit's reply in a Responder before anything else, and refuses a malformed
 * message at once; otherwise it builds a CommandCall with a channel opener for the current page.
 * Wherever the Responder is answered, it formats the answer envelope there and posts a ReplyJob,
 * which hands the string to WebKit on the main thread and drops the last reference to the reply
 * and its script context there.
 */
#include "shell/window/script_bridge.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/assets/asset_paths.hpp"
#include "shell/window/main_thread.hpp"

namespace quorvel_shell {
namespace {

// Used both to register the handler and as the detail of the signal connected in
// create_script_bridge; the two must stay the same.
constexpr const char* kHandlerName = "quorvel";

// Allocated once in create_script_bridge and reached only through the raw pointer given to the
// signal, so it stays alive for as long as the manager can emit messages.
struct Bridge {
  CommandRouter& router;
  std::shared_ptr<ChannelQueue> channels;
};

// A reply that WebKit waits for. Released only on the main thread.
struct PendingReply {
  WebKitScriptMessageReply* reply;
  JSCContext* context;

  // Takes its own references to the reply and the context, so that both outlive the signal handler
  // that delivered them.
  PendingReply(WebKitScriptMessageReply* r, JSCContext* c)
      : reply(webkit_script_message_reply_ref(r)), context(JSC_CONTEXT(g_object_ref(c))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(context);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;
};

// Gives nullopt when the element is missing (an index past the end reads as undefined) or is not a
// string. The text is read as bytes with their size, and a null data pointer becomes an empty
// string.
std::optional<std::string> string_at(JSCValue* array, guint index) {
  JSCValue* item = jsc_value_object_get_property_at_index(array, index);
  std::optional<std::string> text;
  if (jsc_value_is_string(item)) {
    GBytes* bytes = jsc_value_to_string_as_bytes(item);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    text.emplace(data == nullptr ? "" : std::string(data, size));
    g_bytes_unref(bytes);
  }
  g_object_unref(item);
  return text;
}

// The answer of one request, given to WebKit on the main thread.
struct ReplyJob {
  std::shared_ptr<PendingReply> pending;
  std::string text;

  void operator()() const {
    JSCValue* value = jsc_value_new_string(pending->context, text.c_str());
    webkit_script_message_reply_return_value(pending->reply, value);
    g_object_unref(value);
  }
};

// The lambda is mutable because it moves `pending` into the job, so only the first answer reaches
// WebKit.
Responder responder_for(WebKitScriptMessageReply* reply, JSCValue* message) {
  auto pending = std::make_unique<PendingReply>(reply, jsc_value_get_context(message));
  return Responder([pending = std::shared_ptr<PendingReply>(std::move(pending))](CommandOutcome outcome) mutable {
    // What may fail (memory for the answer's text and for the job) comes
    // before the reply moves into the job, so that a send that throws still
    // holds it for the refusal that follows. Moved, not copied: its last
    // reference goes on the main thread.
    auto job = std::make_unique<std::function<void()>>(ReplyJob{nullptr, answer_envelope(outcome)});
    job->target<ReplyJob>()->pending = std::move(pending);
    post_to_main_thread(std::move(job));
  });
}

// Every path returns TRUE, telling WebKit that a reply will follow; the Responder is built first
// so that even a malformed message is answered.
gboolean on_message(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, gpointer data) {
  auto& bridge = *static_cast<Bridge*>(data);
  Responder responder = responder_for(reply, message);
  std::optional<std::string> name;
  std::optional<std::string> arguments;
  if (jsc_value_is_array(message)) {
    name = string_at(message, 0);
    arguments = string_at(message, 1);
  }
  if (!name || !arguments) {
    responder.answer(refuse("a bridge message is [command, JSON text of the arguments]"));
    return TRUE;
  }
  CommandCall call;
  call.name = std::move(*name);
  call.arguments = std::move(*arguments);
  call.channels = ChannelOpener(bridge.channels, bridge.channels->page());
  bridge.router.dispatch(std::move(call), std::move(responder));
  return TRUE;
}

}  // namespace

WebKitUserContentManager* create_script_bridge(const std::string& script, CommandRouter& router,
                                               std::shared_ptr<ChannelQueue> channels) {
  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  // Matches every URL that begins with kAppEntry, so the script goes only into the app's own
  // top-level documents and not into other pages the view may show.
  const std::string app_pages = std::string(kAppEntry) + "*";
  const char* const allowed[] = {app_pages.c_str(), nullptr};
  WebKitUserScript* user_script = webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  webkit_user_script_unref(user_script);

  // Registered in the default script world (null world name), which is the world the signal detail
  // below listens on.
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, kHandlerName, nullptr);
  auto* bridge = new Bridge{router, std::move(channels)};
  g_signal_connect(manager, "script-message-with-reply-received::quorvel", G_CALLBACK(on_message), bridge);
  return manager;
}

}  // namespace quorvel_shell
