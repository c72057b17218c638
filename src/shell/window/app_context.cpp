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
  GBytes* entry = lookup_page_file("/index.html");
  if (entry == nullptr) return tl::make_unexpected(std::string("the entry document index.html is not embedded"));
  g_bytes_unref(entry);
  const InlineHashes hashes{
#include "inline_hashes.inc"
  };
  return AppContext{content_security_policy(hashes)};
}

GBytes* lookup_page_file(std::string_view path) { return lookup("/com/quorvel/app" + std::string(path)); }

GBytes* lookup_shell_file(std::string_view name) { return lookup("/com/quorvel/shell/" + std::string(name)); }

}  // namespace quorvel_shell
