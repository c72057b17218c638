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

// The two halves of an atomic write, for a file that must follow a commit
// made elsewhere: `stage_file` leaves the new content, flushed, in the
// temporary file and flushes the folder, so that the temporary file itself
// survives a power cut and tells a later reader that the target may be
// stale; `publish_file` then renames it over the target and flushes the
// folder.
IoStatus stage_file(FileSystem& fs, const path& target, std::string_view content);
IoStatus publish_file(FileSystem& fs, const path& target);

// Removes a file or a folder entry and flushes the folder that held it, so
// that the removal survives a power cut.
IoStatus remove_durably(FileSystem& fs, const path& entry);

// A whole file as UTF-8 text; a file that is not valid UTF-8 is an
// input/output failure, as for any unreadable file.
IoResult<std::string> read_text_file(FileSystem& fs, const path& file);

}  // namespace quorvel_persistence
