#pragma once

#include <string>
#include <string_view>

#include "persistence/file_system.hpp"
#include "persistence/persistence_error.hpp"

namespace quorvel_persistence {

// A gzip member (deflate level 6, a plain header without name, comment or
// time stamp) holding `content`.
std::string gzip_compress(std::string_view content);

// The content of a gzip file; a damaged, truncated or trailing-garbage
// stream, or content that is not UTF-8, is an input/output failure naming
// the file.
IoResult<std::string> read_gzip_text(FileSystem& fs, const path& file);

// Replaces a whole file atomically with the gzip of `content`.
IoStatus write_gzip(FileSystem& fs, const path& target, std::string_view content);

}  // namespace quorvel_persistence
