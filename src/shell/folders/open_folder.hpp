#pragma once

#include <filesystem>
#include <string>

#include <tl/expected.hpp>

namespace quorvel_shell {

// Shows a folder in the desktop's file browser by starting
// `gio open <file URI>` (found on PATH, no shell, not waited for). Only an
// existing directory is opened: a path that does not exist starts nothing
// and succeeds; any other kind of file, or a command that cannot be started,
// fails with "could not open {path}: {reason}".
tl::expected<void, std::string> open_folder(const std::filesystem::path& path);

// The file URI of an absolute path, every byte outside the unreserved set
// and "/" percent-encoded.
std::string file_uri(const std::filesystem::path& absolute_path);

}  // namespace quorvel_shell
