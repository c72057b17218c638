/*
 * Assembles the AppContext from files embedded in the program. build_app_context registers the
 * generated resource bundle, then gives app_context_from two lookups that map a page path or a
 * shell file name to a GResource path. The entry document is only checked for presence. The bridge
 * script is copied out, and the content policy comes from compiled-in inline hashes.
 */
#include "shell/window/app_context.hpp"

#include <gio/gio.h>

#include "shell/assets/content_policy.hpp"

extern "C" void quorvel_bundle_register_resource(void);

namespace quorvel_shell {
namespace {

GBytes* lookup(std::string path) {
  return g_resources_lookup_data(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
}

}  // namespace

tl::expected<AppContext, std::string> build_app_context() {
  quorvel_bundle_register_resource();
  return app_context_from(lookup_page_file, lookup_shell_file);
}

tl::expected<AppContext, std::string> app_context_from(const EmbeddedFileLookup& page_file,
                                                       const EmbeddedFileLookup& shell_file) {
  GBytes* entry = page_file("/index.html");
  if (entry == nullptr) return tl::make_unexpected(std::string("the entry document index.html is not embedded"));
  g_bytes_unref(entry);
  GBytes* bridge = shell_file("bridge.js");
  if (bridge == nullptr) return tl::make_unexpected(std::string("the bridge script bridge.js is not embedded"));
  // The bytes are copied into a string before the reference is dropped.
  std::string bridge_script(static_cast<const char*>(g_bytes_get_data(bridge, nullptr)), g_bytes_get_size(bridge));
  g_bytes_unref(bridge);
  const InlineHashes hashes{
#include "inline_hashes.inc"
  };
  return AppContext{content_security_policy(hashes), std::move(bridge_script)};
}

// A page path keeps its leading slash, so "/index.html" becomes "/com/quorvel/app/index.html". A
// shell name has no slash, so one is added.
GBytes* lookup_page_file(std::string_view path) { return lookup("/com/quorvel/app" + std::string(path)); }

GBytes* lookup_shell_file(std::string_view name) { return lookup("/com/quorvel/shell/" + std::string(name)); }

}  // namespace quorvel_shell
