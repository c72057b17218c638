#include "persistence/atomic_file.hpp"

#include "common/text.hpp"

namespace quorvel_persistence {

path temporary_path(const path& target) {
  path temporary = target;
  temporary += ".tmp";
  return temporary;
}

IoStatus atomic_write(FileSystem& fs, const path& target, std::string_view content) {
  const path temporary = temporary_path(target);
  auto file = fs.open_for_writing(temporary, WriteMode::Truncate);
  if (!file) return tl::make_unexpected(file.error());
  QUORVEL_TRY((*file)->write(content));
  QUORVEL_TRY((*file)->sync());
  QUORVEL_TRY((*file)->close());
  QUORVEL_TRY(fs.rename(temporary, target));
  return fs.sync_directory(target.parent_path());
}

IoResult<std::string> read_text_file(FileSystem& fs, const path& file) {
  auto content = fs.read_file(file);
  if (content && !quorvel_common::text::is_valid_utf8(*content))
    return tl::make_unexpected(IoError{file.string() + ": stream did not contain valid UTF-8"});
  return content;
}

}  // namespace quorvel_persistence
