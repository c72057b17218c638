// The operating system's file system behind the FileSystem seam (POSIX).
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "persistence/file_system.hpp"

namespace quorvel_persistence {
namespace {

// Modes handed to open and mkdir; the process umask then clears bits from them.
constexpr mode_t kFileMode = 0666;
constexpr mode_t kFolderMode = 0777;

// Reads errno at once, so it must be called before anything else can change errno.
IoError last_error(const path& file) { return IoError::from_errno(errno, file); }

// Runs a system call again while a signal interrupts it.
template <typename Call>
auto retry_interrupted(Call call) {
  // Only a result of -1 with EINTR repeats the call; any other result, success or failure, is
  // returned as is.
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

// An open descriptor, closed when dropped.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  // Errors from close are lost here; the writing path uses release_and_close when it needs the
  // outcome.
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and reports the outcome.
  int release_and_close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor will not close the number a second time.
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

IoResult<int> open_descriptor(const path& file, int flags) {
  // O_CLOEXEC keeps the descriptor out of any program started with exec; the mode matters only
  // when O_CREAT creates the file.
  const int fd = retry_interrupted([&] { return ::open(file.c_str(), flags | O_CLOEXEC, kFileMode); });
  if (fd < 0) return tl::make_unexpected(last_error(file));
  return fd;
}

IoStatus sync_descriptor(int fd, const path& file) {
  // fdatasync flushes the data and the metadata needed to read it back, such as the size, but not
  // timestamps alone.
  if (retry_interrupted([&] { return ::fdatasync(fd); }) != 0) return tl::make_unexpected(last_error(file));
  return {};
}

class PosixWritableFile final : public WritableFile {
 public:
  PosixWritableFile(int fd, path file) : fd_(fd), file_(std::move(file)) {}

  IoStatus write(std::string_view data) override {
    // A short write leaves the rest in data and the loop continues. A failure after partial
    // progress leaves that prefix in the file.
    while (!data.empty()) {
      const ssize_t written = retry_interrupted([&] { return ::write(fd_.get(), data.data(), data.size()); });
      if (written < 0) return tl::make_unexpected(last_error(file_));
      data.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
  }

  IoStatus sync() override { return sync_descriptor(fd_.get(), file_); }

  IoStatus close() override {
    // A close interrupted by a signal has still released the descriptor, so
    // it is not retried.
    if (fd_.release_and_close() != 0 && errno != EINTR) return tl::make_unexpected(last_error(file_));
    return {};
  }

 private:
  Descriptor fd_;
  path file_;
};

class PosixFileLock final : public FileLock {
 public:
  // Owns the descriptor on which flock was taken; the lock belongs to that open file description.
  explicit PosixFileLock(int fd) : fd_(fd) {}

 private:
  Descriptor fd_;  // closing the descriptor releases the lock
};

class PosixFileSystem final : public FileSystem {
 public:
  IoResult<std::unique_ptr<WritableFile>> open_for_writing(const path& file, WriteMode mode) override {
    // O_APPEND makes every write land at the current end; O_TRUNC empties the file on open.
    const int flags = O_WRONLY | O_CREAT | (mode == WriteMode::Append ? O_APPEND : O_TRUNC);
    auto fd = open_descriptor(file, flags);
    if (!fd) return tl::make_unexpected(fd.error());
    return std::make_unique<PosixWritableFile>(*fd, file);
  }

  IoResult<std::string> read_file(const path& file) override {
    auto fd = open_descriptor(file, O_RDONLY);
    if (!fd) return tl::make_unexpected(fd.error());
    Descriptor descriptor(*fd);
    struct stat info {};
    if (::fstat(descriptor.get(), &info) != 0) return tl::make_unexpected(last_error(file));
    std::string content;
    // The fstat size only reserves room. Reading goes on until read returns 0, so bytes added
    // after fstat are still read.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = retry_interrupted([&] { return ::read(descriptor.get(), buffer, sizeof buffer); });
      if (got < 0) return tl::make_unexpected(last_error(file));
      if (got == 0) return content;
      content.append(buffer, static_cast<std::size_t>(got));
    }
  }

  IoResult<std::string> read_range(const path& file, std::uint64_t offset, std::uint64_t length) override {
    auto fd = open_descriptor(file, O_RDONLY);
    if (!fd) return tl::make_unexpected(fd.error());
    Descriptor descriptor(*fd);
    // Sized to the full request up front; pread reads at offset plus filled and leaves the
    // descriptor's own offset alone.
    std::string content(static_cast<std::size_t>(length), '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
      const ssize_t got = retry_interrupted([&] {
        return ::pread(descriptor.get(), content.data() + filled, content.size() - filled,
                       static_cast<off_t>(offset + filled));
      });
      if (got < 0) return tl::make_unexpected(last_error(file));
      // End of file stops early. For a 100-byte file, offset 90 and length 20 give 10 bytes.
      if (got == 0) break;
      filled += static_cast<std::size_t>(got);
    }
    content.resize(filled);
    return content;
  }

  IoResult<std::optional<std::uint64_t>> file_size(const path& file) override {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
      // Only ENOENT means absent; any other failure, ENOTDIR included, is returned as an error.
      if (errno == ENOENT) return std::optional<std::uint64_t>();
      return tl::make_unexpected(last_error(file));
    }
    return std::optional<std::uint64_t>(static_cast<std::uint64_t>(info.st_size));
  }

  IoStatus truncate(const path& file, std::uint64_t size) override {
    auto fd = open_descriptor(file, O_WRONLY);
    if (!fd) return tl::make_unexpected(fd.error());
    Descriptor descriptor(*fd);
    if (retry_interrupted([&] { return ::ftruncate(descriptor.get(), static_cast<off_t>(size)); }) != 0)
      return tl::make_unexpected(last_error(file));
    // The new length is flushed, so a cut tail stays cut after a power loss.
    return sync_descriptor(descriptor.get(), file);
  }

  IoStatus rename(const path& from, const path& to) override {
    // A failure is reported against the target path.
    if (::rename(from.c_str(), to.c_str()) != 0) return tl::make_unexpected(last_error(to));
    return {};
  }

  IoStatus sync_directory(const path& folder) override {
    // O_DIRECTORY makes the open fail when the path is not a folder.
    auto fd = open_descriptor(folder, O_RDONLY | O_DIRECTORY);
    if (!fd) return tl::make_unexpected(fd.error());
    Descriptor descriptor(*fd);
    if (retry_interrupted([&] { return ::fsync(descriptor.get()); }) != 0)
      return tl::make_unexpected(last_error(folder));
    return {};
  }

  IoResult<bool> exists(const path& entry) override {
    struct stat info {};
    if (::stat(entry.c_str(), &info) == 0) return true;
    // ENOTDIR means a component of the path is a file, so the entry cannot exist.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    return tl::make_unexpected(last_error(entry));
  }

  IoStatus create_directories(const path& folder) override {
    // Each folder made here is recorded in its parent before the next one,
    // so a power cut cannot keep a child whose parent entry was lost.
    path prefix;
    // Walks the path's elements. For "/data/q": "/" is skipped as the root, then "/data" and
    // "/data/q" are made in turn. An empty element from a trailing slash is skipped too.
    for (const path& part : folder) {
      prefix /= part;
      if (part.empty() || part == prefix.root_path()) continue;
      if (::mkdir(prefix.c_str(), kFolderMode) == 0) {
        // A relative first element such as "a" has an empty parent, so the current folder is
        // flushed instead.
        const path parent = prefix.parent_path().empty() ? path(".") : prefix.parent_path();
        if (auto synced = sync_directory(parent); !synced) return synced;
        continue;
      }
      // A folder that already exists is fine, but a file in its place is reported as ENOTDIR.
      if (errno != EEXIST) return tl::make_unexpected(last_error(prefix));
      struct stat info {};
      if (::stat(prefix.c_str(), &info) != 0) return tl::make_unexpected(last_error(prefix));
      if (!S_ISDIR(info.st_mode)) return tl::make_unexpected(IoError::from_errno(ENOTDIR, prefix));
    }
    return {};
  }

  IoResult<std::vector<std::string>> list_directory(const path& folder) override {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return tl::make_unexpected(last_error(folder));
    std::vector<std::string> names;
    for (;;) {
      // readdir returns null both at the end and on error, and only a reset errno tells them
      // apart.
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (entry == nullptr) break;
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") names.emplace_back(name);
    }
    // Saved before closedir, which may set errno itself.
    const int error_number = errno;
    ::closedir(dir);
    if (error_number != 0) return tl::make_unexpected(IoError::from_errno(error_number, folder));
    return names;
  }

  IoStatus remove_file(const path& file) override {
    if (::unlink(file.c_str()) != 0) return tl::make_unexpected(last_error(file));
    return {};
  }

  IoStatus remove_all(const path& folder) override {
    std::error_code error;
    // The error_code overload reports instead of throwing, and a missing folder is not an error.
    // The code value is read as an errno number.
    std::filesystem::remove_all(folder, error);
    if (error) return tl::make_unexpected(IoError::from_errno(error.value(), folder));
    return {};
  }

  IoResult<std::unique_ptr<FileLock>> lock_file(const path& file) override {
    auto fd = open_descriptor(file, O_RDWR | O_CREAT);
    if (!fd) return tl::make_unexpected(fd.error());
    // The lock object owns the descriptor before flock runs, so a failed flock still closes it
    // when the function returns.
    auto lock = std::make_unique<PosixFileLock>(*fd);
    // LOCK_EX without LOCK_NB blocks until every other holder has released the lock.
    if (retry_interrupted([&] { return ::flock(*fd, LOCK_EX); }) != 0) return tl::make_unexpected(last_error(file));
    return std::unique_ptr<FileLock>(std::move(lock));
  }
};

}  // namespace

std::shared_ptr<FileSystem> FileSystem::standard() {
  // A function-local static is built once, even with concurrent first calls, and every caller
  // shares that one instance.
  static const std::shared_ptr<FileSystem> instance = std::make_shared<PosixFileSystem>();
  return instance;
}

}  // namespace quorvel_persistence
