/*
 * Walks the path's components, calling mkdir with mode 0700 on each growing prefix; a prefix that
 * fails with EEXIST passes only when stat shows a directory.
 */
#include "shell/startup/private_directory.hpp"

#include <sys/stat.h>

#include <cerrno>

namespace quorvel_shell {

using quorvel_persistence::IoError;

quorvel_persistence::IoStatus create_private_directory(const std::filesystem::path& path) {
  std::filesystem::path prefix;
  for (const auto& part : path) {
    prefix /= part;
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    const int error = errno;
    struct stat info {};
    if (error == EEXIST && ::stat(prefix.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      // A file at the target itself reports EEXIST; a file where a parent should be reports
      // ENOTDIR.
      return tl::make_unexpected(IoError::from_errno(prefix == path ? EEXIST : ENOTDIR, prefix));
    }
    return tl::make_unexpected(IoError::from_errno(error, prefix));
  }
  return {};
}

}  // namespace quorvel_shell
