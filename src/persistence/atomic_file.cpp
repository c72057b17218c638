/*
 * Implements durable file replacement on the FileSystem abstraction. Every write goes through the
 * target's ".tmp" sibling, which is written, synced and closed before a rename publishes it. Each
 * rename or removal is followed by a sync of the parent folder. atomic_write runs all these steps
 * at once, while stage_file and publish_file split them around a commit made elsewhere.
 */
#include "persistence/atomic_file.hpp"

#include "common/text.hpp"

namespace quorvel_persistence {

path temporary_path(const path& target) {
  path temporary = target;
  temporary += ".tmp";
  return temporary;
}

namespace {

// Truncate mode means a ".tmp" left by an earlier failed write is overwritten, not appended to.
IoStatus write_temporary(FileSystem& fs, const path& target, std::string_view content) {
  auto file = fs.open_for_writing(temporary_path(target), WriteMode::Truncate);
  if (!file) return tl::make_unexpected(file.error());
  QUORVEL_TRY((*file)->write(content));
  QUORVEL_TRY((*file)->sync());
  return (*file)->close();
}

}  // namespace

IoStatus atomic_write(FileSystem& fs, const path& target, std::string_view content) {
  QUORVEL_TRY(write_temporary(fs, target, content));
  return publish_file(fs, target);
}

IoStatus stage_file(FileSystem& fs, const path& target, std::string_view content) {
  QUORVEL_TRY(write_temporary(fs, target, content));
  return fs.sync_directory(target.parent_path());
}

IoStatus publish_file(FileSystem& fs, const path& target) {
  QUORVEL_TRY(fs.rename(temporary_path(target), target));
  return fs.sync_directory(target.parent_path());
}

IoStatus remove_durably(FileSystem& fs, const path& entry) {
  QUORVEL_TRY(fs.remove_all(entry));
  return fs.sync_directory(entry.parent_path());
}

IoResult<std::string> read_text_file(FileSystem& fs, const path& file) {
  auto content = fs.read_file(file);
  // Read errors pass through unchanged; only a successful read is checked, and invalid UTF-8 turns
  // it into an IoError naming the file.
  if (content && !quorvel_common::text::is_valid_utf8(*content))
    return tl::make_unexpected(IoError{file.string() + ": stream did not contain valid UTF-8"});
  return content;
}

}  // namespace quorvel_persistence
