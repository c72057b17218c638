#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/channels/channel.hpp"
#include "shell/commands/command_router.hpp"

namespace quorvel_shell {

// The one window: a GTK window, created hidden, holding the web view that
// shows quorvel://app/. It refuses every navigation outside that origin and
// every new window, delivers channel messages in batches, and holds a close
// request while the page listens for it. Lives until the process ends; all
// its methods run on the main thread.
class MainWindow {
 public:
  MainWindow(WebKitWebContext* context, const std::string& bridge_script, CommandRouter& router,
             bool controlled_by_automation);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* window() const { return window_; }
  WebKitWebView* view() const { return view_; }
  const std::shared_ptr<ChannelQueue>& channels() const { return channels_; }

  void load_app();

  // The window's and the web view's background until the page paints.
  void set_background(const GdkRGBA& colour);
  // "dark", "light", or none to follow the system again.
  void set_theme(std::optional<bool> dark);
  // Moves the window with the pointer, from the press that asked for it.
  void start_dragging();
  // Lets go of the web view once the window is closed: with the view and the
  // context gone, WebKit closes the page's storage session at once.
  void release_view();

  // Listeners of the close request; while there is one, closing the window
  // only tells them, and the page destroys the window itself.
  std::uint64_t add_close_listener(Channel channel);
  bool remove_close_listener(std::uint64_t id);

  // Told of every navigation refused (the test program records them).
  std::function<void(std::string_view uri)> on_navigation_refused;

 private:
  struct Press {
    guint button = 1;
    double x_root = 0;
    double y_root = 0;
    guint32 time = GDK_CURRENT_TIME;
  };

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType, gpointer);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer);
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer);
  static gboolean on_button_press(GtkWidget*, GdkEventButton*, gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer);
  void deliver_channel_messages();

  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkCssProvider* background_css_ = nullptr;
  std::shared_ptr<ChannelQueue> channels_;
  std::optional<Press> last_press_;
  std::map<std::uint64_t, Channel> close_listeners_;
  std::uint64_t next_listener_ = 1;
  gboolean system_prefers_dark_ = FALSE;
};

}  // namespace quorvel_shell
