#pragma once

#include <glib.h>

#include <functional>
#include <string>
#include <string_view>

#include <tl/expected.hpp>

namespace quorvel_shell {

// What the window needs of the build: the embedded files, the content
// policy computed from the entry document and the bridge script. Built once,
// before the window.
struct AppContext {
  std::string content_policy;
  std::string bridge_script;
};

// Registers the embedded files and checks that the entry document and the
// bridge script are there.
tl::expected<AppContext, std::string> build_app_context();

// Finds an embedded file by its name, or returns null; the caller owns the
// reference.
using EmbeddedFileLookup = std::function<GBytes*(std::string_view)>;

// The context from files already registered; a missing entry document or
// bridge script is the failure, since the window is no use without either.
tl::expected<AppContext, std::string> app_context_from(const EmbeddedFileLookup& page_file,
                                                       const EmbeddedFileLookup& shell_file);

// An embedded page file by its path under quorvel://app ("/index.html"), or
// null. The caller owns the reference.
GBytes* lookup_page_file(std::string_view path);
// One of the shell's own embedded files ("bridge.js"), or null.
GBytes* lookup_shell_file(std::string_view name);

}  // namespace quorvel_shell
