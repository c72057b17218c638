#pragma once

#include <glib.h>

#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace quorvel_shell {

// What the window needs of the build: the embedded files and the content
// policy computed from the entry document. Built once, before the window.
struct AppContext {
  std::string content_policy;
};

// Registers the embedded files and checks that the entry document is there.
tl::expected<AppContext, std::string> build_app_context();

// An embedded page file by its path under quorvel://app ("/index.html"), or
// null. The caller owns the reference.
GBytes* lookup_page_file(std::string_view path);
// One of the shell's own embedded files ("bridge.js"), or null.
GBytes* lookup_shell_file(std::string_view name);

}  // namespace quorvel_shell
