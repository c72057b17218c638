#pragma once

#include <string>
#include <string_view>

#include "persistence/file_system.hpp"
#include "persistence/persistence_error.hpp"

namespace quorvel_persistence {

// The temporary file of an atomic write: the target's name with ".tmp" added.
path temporary_path(const path& target);

// Replaces the whole of `target` with `content` so that a reader, or the
// disk after a power cut, holds either the old or the new file: the bytes go
// to the temporary file (created or truncated), are flushed to the device,
// the file is closed and renamed over the target, and the folder is flushed
// so that the rename itself is durable. On failure the target keeps its
// previous content (unless only the folder flush failed, after the rename);
// a temporary file may stay behind and is reused by the next write.
IoStatus atomic_write(FileSystem& fs, const path& target, std::string_view content);

// A whole file as UTF-8 text; a file that is not valid UTF-8 is an
// input/output failure, as for any unreadable file.
IoResult<std::string> read_text_file(FileSystem& fs, const path& file);

}  // namespace quorvel_persistence
