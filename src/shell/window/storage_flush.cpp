/*
 * Implements the storage-flush lock with flock on "webview.lock" in the data directory. The
 * closing process takes an exclusive lock and never unlocks or closes it, so the lock lasts until
 * the process ends. A starting process retries a non-blocking shared lock every 20 ms until it
 * succeeds or the limit passes, then closes its own descriptor.
 */
#include "shell/window/storage_flush.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <thread>

namespace quorvel_shell {
namespace {

int open_lock_file(const std::filesystem::path& data_dir) {
  return ::open((data_dir / "webview.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

void hold_storage_flush_lock(const std::filesystem::path& data_dir) {
  const int file = open_lock_file(data_dir);
  // Without the file the next start simply does not wait.
  if (file >= 0) ::flock(file, LOCK_EX);
}

void wait_for_storage_flush(const std::filesystem::path& data_dir, std::chrono::milliseconds limit) {
  const int file = open_lock_file(data_dir);
  if (file < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (::flock(file, LOCK_SH | LOCK_NB) != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ::close(file);
}

}  // namespace quorvel_shell
