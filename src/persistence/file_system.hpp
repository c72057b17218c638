#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/persistence_error.hpp"

namespace quorvel_persistence {

using std::filesystem::path;

// A file open for writing. `close` reports the outcome of the last write;
// destroying an open file closes it and drops that outcome.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes every byte of `data` or fails; a failure may leave a prefix written.
  virtual IoStatus write(std::string_view data) = 0;
  // Flushes the file's data to the storage device.
  virtual IoStatus sync() = 0;
  virtual IoStatus close() = 0;
};

// Held while it lives: an exclusive advisory lock on a lock file, which
// keeps out every other process (and every other open of the same file).
class FileLock {
 public:
  virtual ~FileLock() = default;
};

enum class WriteMode { Truncate, Append };

// The one door through which the stores reach the file system. The stores
// never call the operating system themselves, so tests can put a seam in
// front of every step (see the fault-injecting file system of the tests) and
// the benchmark can build large histories without waiting for the device.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens (creating it with mode 0666 before the umask if missing) for
  // writing from the start, truncated, or at the end.
  virtual IoResult<std::unique_ptr<WritableFile>> open_for_writing(const path& file, WriteMode mode) = 0;
  // The whole content, as bytes.
  virtual IoResult<std::string> read_file(const path& file) = 0;
  // At most `length` bytes from `offset` on.
  virtual IoResult<std::string> read_range(const path& file, std::uint64_t offset, std::uint64_t length) = 0;
  // The size in bytes; none when the file does not exist.
  virtual IoResult<std::optional<std::uint64_t>> file_size(const path& file) = 0;
  // Cuts the file to `size` bytes and flushes it to the storage device.
  virtual IoStatus truncate(const path& file, std::uint64_t size) = 0;
  // Replaces `to` by `from` in one step.
  virtual IoStatus rename(const path& from, const path& to) = 0;
  // Flushes a folder's entries, so that a rename or a new file inside it
  // survives a power cut.
  virtual IoStatus sync_directory(const path& folder) = 0;
  virtual IoResult<bool> exists(const path& entry) = 0;
  // Creates the folder and its missing parents (mode 0777 before the umask).
  virtual IoStatus create_directories(const path& folder) = 0;
  // The names in a folder, in the order the system lists them.
  virtual IoResult<std::vector<std::string>> list_directory(const path& folder) = 0;
  virtual IoStatus remove_file(const path& file) = 0;
  // Removes a folder with everything in it.
  virtual IoStatus remove_all(const path& folder) = 0;
  // Waits for and takes the exclusive lock of `file` (created if missing).
  virtual IoResult<std::unique_ptr<FileLock>> lock_file(const path& file) = 0;

  // The operating system's file system, shared by every store.
  static std::shared_ptr<FileSystem> standard();
};

}  // namespace quorvel_persistence
