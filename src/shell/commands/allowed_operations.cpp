/*
 * Holds the fixed list of built-in operation names the page may call, as a constexpr array of
 * string views. allowed_operations exposes it as a span over that static array, valid for the
 * program's whole life, and is_allowed_operation checks a name by exact, case-sensitive
 * comparison, so "App.version" is not allowed. Listing a name here only permits it; an operation
 * still runs only if it is registered on the router, as the updater and resources operations are
 * in add_portable_operations.
 */
#include "shell/commands/allowed_operations.hpp"

#include <algorithm>
#include <array>

namespace quorvel_shell {
namespace {

// to_array deduces the count from the list, so names can be added or removed here without touching
// a size. Order does not matter for lookup, and a duplicate name does no harm.
constexpr std::array kAllowed = std::to_array<std::string_view>({
    // app
    "app.version",
    "app.name",
    "app.framework_version",
    "app.identifier",
    "app.bundle_type",
    "app.register_listener",
    "app.remove_listener",
    "app.supports_multiple_windows",
    // event
    "event.listen",
    "event.unlisten",
    "event.emit",
    "event.emit_to",
    // image
    "image.new",
    "image.from_bytes",
    "image.from_path",
    "image.rgba",
    "image.size",
    // menu
    "menu.append",
    "menu.create_default",
    "menu.get",
    "menu.insert",
    "menu.is_checked",
    "menu.is_enabled",
    "menu.items",
    "menu.new",
    "menu.popup",
    "menu.prepend",
    "menu.remove",
    "menu.remove_at",
    "menu.set_accelerator",
    "menu.set_as_app_menu",
    "menu.set_as_help_menu_for_nsapp",
    "menu.set_as_window_menu",
    "menu.set_as_windows_menu_for_nsapp",
    "menu.set_checked",
    "menu.set_enabled",
    "menu.set_icon",
    "menu.set_text",
    "menu.text",
    // path
    "path.basename",
    "path.dirname",
    "path.extname",
    "path.is_absolute",
    "path.join",
    "path.normalize",
    "path.resolve",
    "path.resolve_directory",
    // resources
    "resources.close",
    // tray
    "tray.get_by_id",
    "tray.new",
    "tray.remove_by_id",
    "tray.set_icon",
    "tray.set_icon_as_template",
    "tray.set_icon_with_as_template",
    "tray.set_menu",
    "tray.set_show_menu_on_left_click",
    "tray.set_temp_dir_path",
    "tray.set_title",
    "tray.set_tooltip",
    "tray.set_visible",
    // webview
    "webview.get_all_webviews",
    "webview.internal_toggle_devtools",
    "webview.webview_position",
    "webview.webview_size",
    // window: the default set
    "window.activity_name",
    "window.available_monitors",
    "window.current_monitor",
    "window.cursor_position",
    "window.get_all_windows",
    "window.inner_position",
    "window.inner_size",
    "window.internal_toggle_maximize",
    "window.is_always_on_top",
    "window.is_closable",
    "window.is_decorated",
    "window.is_enabled",
    "window.is_focused",
    "window.is_fullscreen",
    "window.is_maximizable",
    "window.is_maximized",
    "window.is_minimizable",
    "window.is_minimized",
    "window.is_resizable",
    "window.is_visible",
    "window.monitor_from_point",
    "window.outer_position",
    "window.outer_size",
    "window.primary_monitor",
    "window.scale_factor",
    "window.scene_identifier",
    "window.theme",
    "window.title",
    // window: added for the interface
    "window.show",
    "window.start_dragging",
    "window.set_title",
    "window.set_theme",
    "window.set_background_color",
    "window.destroy",
    // dialog, process, updater
    "dialog.open",
    "process.exit",
    "process.restart",
    "updater.check",
    "updater.download",
    "updater.download_and_install",
    "updater.install",
});

}  // namespace

std::span<const std::string_view> allowed_operations() { return kAllowed; }

bool is_allowed_operation(std::string_view name) {
  // A linear search through the whole table for each call.
  return std::find(kAllowed.begin(), kAllowed.end(), name) != kAllowed.end();
}

}  // namespace quorvel_shell
