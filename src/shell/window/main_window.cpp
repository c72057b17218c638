/*
 * Builds and drives the application's single window. The constructor creates the GTK window, a web
 * view wired to the script bridge and the shared channel queue, and a CSS provider for the
 * background. It then connects the signal handlers that carry most of the behaviour.
 * on_decide_policy and on_create vet navigation and new windows, and on_delete holds a close while
 * close listeners exist. Button presses are remembered for start_dragging. Channel messages reach
 * the page through deliver_channel_messages, which is posted to the main thread whenever the queue
 * signals.
 */
#include "shell/window/main_window.hpp"

#include <string>

#include "common/log.hpp"
#include "shell/app_identity.hpp"
#include "shell/assets/asset_paths.hpp"
#include "shell/window/main_thread.hpp"
#include "shell/window/script_bridge.hpp"

namespace quorvel_shell {
namespace {

// WebKit slows the timers of a hidden page to about one a second; the page
// shows its own window from a timer, and runs while hidden.
void keep_timers_while_hidden(WebKitSettings* settings) {
  WebKitFeatureList* features = webkit_settings_get_all_features();
  for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
    WebKitFeature* feature = webkit_feature_list_get(features, i);
    // Only the feature with this identifier is switched off. If WebKit lists no such feature, the
    // loop changes nothing.
    if (std::string_view(webkit_feature_get_identifier(feature)) == "HiddenPageDOMTimerThrottling")
      webkit_settings_set_feature_enabled(settings, feature, FALSE);
  }
  webkit_feature_list_unref(features);
}

// The interface draws the tooltips of its elements itself, for the keyboard
// too, and closes them when their element is covered or goes. The view's
// own tooltips would show a second one, and keep showing it over a dialog
// or another page until the pointer moved.
gboolean no_view_tooltip(GtkWidget* view, gint, gint, gboolean, GtkTooltip*, gpointer) {
  g_signal_stop_emission_by_name(view, "query-tooltip");
  // Stopping the emission keeps the view's own handler from running, and FALSE means no tooltip is
  // shown.
  return FALSE;
}

GdkRGBA default_background() {
  const auto& rgb = kMainWindow.background;
  // Each configured channel is 0 to 255 and is scaled to 0 to 1, so 255 becomes 1.0 and 51 becomes
  // 0.2. Alpha is always opaque.
  return GdkRGBA{rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1.0};
}

}  // namespace

MainWindow::MainWindow(WebKitWebContext* context, const std::string& bridge_script, CommandRouter& router,
                       bool controlled_by_automation)
    : channels_(
          std::make_shared<ChannelQueue>([this] { post_to_main_thread([this] { deliver_channel_messages(); }); })) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  // Sinking the floating reference gives this object its own reference to the window.
  g_object_ref_sink(window_);
  const std::string title(kMainWindow.title);
  gtk_window_set_title(window_, title.c_str());
  gtk_window_set_default_size(window_, kMainWindow.width, kMainWindow.height);
  GdkGeometry limits{};
  limits.min_width = kMainWindow.min_width;
  limits.min_height = kMainWindow.min_height;
  gtk_window_set_geometry_hints(window_, nullptr, &limits, GDK_HINT_MIN_SIZE);
  // The icon is optional; a missing resource leaves the window without one.
  if (GdkPixbuf* icon = gdk_pixbuf_new_from_resource("/com/quorvel/shell/32x32.png", nullptr)) {
    gtk_window_set_icon(window_, icon);
    g_object_unref(icon);
  }

  WebKitSettings* settings = webkit_settings_new();
  keep_timers_while_hidden(settings);
  // Every request for a new window, with a user gesture or without, reaches
  // on_create, which refuses it.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  WebKitUserContentManager* bridge = create_script_bridge(bridge_script, router, channels_);
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                       "user-content-manager", bridge, "is-controlled-by-automation",
                                       controlled_by_automation ? TRUE : FALSE, nullptr));
  // This extra reference keeps the view alive after the window is destroyed, until release_view
  // drops it.
  g_object_ref(view_);
  // The view now holds the settings and the content manager, so the local references go.
  g_object_unref(settings);
  g_object_unref(bridge);

  background_css_ = gtk_css_provider_new();
  gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window_)), GTK_STYLE_PROVIDER(background_css_),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // set_background uses both view_ and background_css_, so it must come after both exist.
  set_background(default_background());
  // The system preference is read once, before set_theme can change the setting, so set_theme can
  // restore it later.
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &system_prefers_dark_, nullptr);

  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "create", G_CALLBACK(on_create), this);
  g_signal_connect(view_, "load-failed",
                   G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer) {
                     quorvel_common::log::warning(
                         "", std::string("could not load ") + uri + ": " + error->message);
                     return FALSE;
                   }),
                   nullptr);
  g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
  g_signal_connect(view_, "query-tooltip", G_CALLBACK(no_view_tooltip), nullptr);
  // The page's window.close() reaches "close", which destroys the GTK window, and "destroy" ends
  // gtk_main.
  g_signal_connect_swapped(view_, "close", G_CALLBACK(gtk_widget_destroy), window_);
  g_signal_connect(window_, "delete-event", G_CALLBACK(on_delete), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  gtk_widget_show(GTK_WIDGET(view_));
}

void MainWindow::load_app() {
  const std::string entry(kAppEntry);
  webkit_web_view_load_uri(view_, entry.c_str());
}

void MainWindow::set_background(const GdkRGBA& colour) {
  webkit_web_view_set_background_color(view_, &colour);
  gchar* text = gdk_rgba_to_string(&colour);
  const std::string css = std::string("window { background-color: ") + text + "; }";
  g_free(text);
  // Loading replaces the provider's previous rule, so repeated calls leave a single background
  // rule, such as window { background-color: rgb(18,18,18); }.
  gtk_css_provider_load_from_data(background_css_, css.c_str(), -1, nullptr);
}

void MainWindow::set_theme(std::optional<bool> dark) {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
               dark ? (*dark ? TRUE : FALSE) : system_prefers_dark_, nullptr);
}

void MainWindow::start_dragging() {
  Press press = last_press_.value_or(Press{});
  // Without a recorded press, the default Press (button 1, current time) is used with the
  // pointer's present screen position.
  if (!last_press_) {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window_)));
    int x = 0;
    int y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    press.x_root = x;
    press.y_root = y;
  }
  gtk_window_begin_move_drag(window_, static_cast<gint>(press.button), static_cast<gint>(press.x_root),
                             static_cast<gint>(press.y_root), press.time);
}

void MainWindow::release_view() {
  // A second call does nothing.
  if (view_ == nullptr) return;
  g_object_unref(view_);
  view_ = nullptr;
}

std::uint64_t MainWindow::add_close_listener(Channel channel) {
  // Ids start at 1 and only grow, so no id is handed out twice; removing an unknown id returns
  // false.
  const std::uint64_t id = next_listener_++;
  close_listeners_.emplace(id, std::move(channel));
  return id;
}

bool MainWindow::remove_close_listener(std::uint64_t id) { return close_listeners_.erase(id) > 0; }

gboolean MainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                      gpointer data) {
  auto& self = *static_cast<MainWindow*>(data);
  // Response decisions are left to WebKit's default; only navigation and new-window decisions are
  // judged here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view address = uri != nullptr ? uri : "";
  // Only a navigation action to the application's origin is used. A new-window decision is ignored
  // even for an app address, as is every other address.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_address(address)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // The message handler cannot tell which document sent a message, so no
  // other document may ever load in this window.
  webkit_policy_decision_ignore(decision);
  if (self.on_navigation_refused) self.on_navigation_refused(address);
  return TRUE;
}

GtkWidget* MainWindow::on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer data) {
  auto& self = *static_cast<MainWindow*>(data);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (self.on_navigation_refused) self.on_navigation_refused(uri != nullptr ? uri : "");
  // Returning null creates no view, which refuses the new window.
  return nullptr;
}

gboolean MainWindow::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& self = *static_cast<MainWindow*>(data);
  // With no listeners, FALSE lets GTK close the window. Otherwise each listener gets an event
  // naming its id, such as {"event":"close-requested","id":3}, and TRUE keeps the window open.
  if (self.close_listeners_.empty()) return FALSE;
  for (const auto& [id, channel] : self.close_listeners_)
    channel.send(R"({"event":"close-requested","id":)" + std::to_string(id) + "}");
  return TRUE;
}

gboolean MainWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto& self = *static_cast<MainWindow*>(data);
  // Only single presses are kept; double and triple clicks arrive as other event types. FALSE lets
  // the view handle the press as well.
  if (event->type == GDK_BUTTON_PRESS)
    self.last_press_ = Press{event->button, event->x_root, event->y_root, event->time};
  return FALSE;
}

void MainWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  // Each committed load is reported to the queue.
  if (event == WEBKIT_LOAD_COMMITTED) static_cast<MainWindow*>(data)->channels_->page_changed();
}

void MainWindow::deliver_channel_messages() {
  const auto batch = channels_->take();
  // The batch is taken even after release_view, and then dropped.
  if (batch.empty() || view_ == nullptr) return;
  const std::string script = delivery_script(batch);
  // The script's result is neither awaited nor checked.
  webkit_web_view_evaluate_javascript(view_, script.data(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

}  // namespace quorvel_shell
