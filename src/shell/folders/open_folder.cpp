/*
 * Opens a directory in the desktop's file browser: the path is checked, made absolute and
 * normalized, encoded as a file URI, and handed to a spawned gio process that a detached thread
 * reaps.
 */
#include "shell/folders/open_folder.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvel_shell {

std::string file_uri(const std::filesystem::path& absolute_path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Works on the raw bytes of the native path, so a multi-byte character becomes one escape per
  // byte.
  for (const unsigned char c : absolute_path.native()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // High nibble then low, so a space, byte 0x20, becomes %20.
      uri += kHex[c >> 4];
      uri += kHex[c & 0x0f];
    }
  }
  return uri;
}

tl::expected<void, std::string> open_folder(const std::filesystem::path& path) {
  const auto failure = [&](const std::string& reason) {
    return tl::make_unexpected("could not open " + path.string() + ": " + reason);
  };
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Tested before error, so a missing path succeeds without starting anything.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (error) return failure(error.message());
  if (status.type() != std::filesystem::file_type::directory) return failure(std::strerror(ENOTDIR));

  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return failure(error.message());
  const std::string uri = file_uri(absolute.lexically_normal());
  std::vector<char*> argv = {const_cast<char*>("gio"), const_cast<char*>("open"), const_cast<char*>(uri.c_str()),
                             nullptr};
  pid_t child = -1;
  // Searches PATH for gio and passes this process's environment; a nonzero result is an error
  // number, described through strerror.
  const int started = ::posix_spawnp(&child, "gio", nullptr, nullptr, argv.data(), environ);
  if (started != 0) return failure(std::strerror(started));
  // Not waited for by the caller; a detached reaper keeps it from lingering
  // as a zombie.
  std::thread([child] {
    // Retries only when a signal interrupts the wait; any other error ends the loop.
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return {};
}

}  // namespace quorvel_shell
