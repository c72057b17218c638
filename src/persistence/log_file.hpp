#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_system.hpp"
#include "persistence/persistence_error.hpp"

namespace quorvel_persistence {

// The append-only logs (a school's event log, a roster version's edit log,
// a school's results log) hold one compact JSON record per line, each line
// ended by a line feed. A line without its line feed at the end of the file
// is what an append cut short left behind: readers ignore it, and the next
// append removes it before writing.

// The complete lines of a log, in file order: a carriage return before the
// line feed is dropped, lines that are empty or white space are skipped, and
// an unterminated final fragment is ignored. A missing log has no lines; a
// log whose complete lines are not UTF-8 is an input/output failure.
IoResult<std::vector<std::string>> read_log_lines(FileSystem& fs, const path& log);
// The same lines, not checked for UTF-8: for a reader that names the line
// that is not.
IoResult<std::vector<std::string>> read_log_lines_unchecked(FileSystem& fs, const path& log);

// Decides, for a complete line at the end of a log, whether it is passed
// over (for the event log: a line above the head version).
using DropLine = std::function<bool(std::string_view line)>;

// The end of a log: its last complete line that is not blank and that `skip`
// does not select, whether a selected line came after it, and the
// unterminated fragment at the very end; each none when there is none.
// Reads only the tail of the file, back to that line.
struct LogEnd {
  std::optional<std::string> last_line;
  bool skipped_after = false;
  std::optional<std::string> fragment;
};
IoResult<LogEnd> read_log_end(FileSystem& fs, const path& log, const DropLine& skip = {});

// Readies a log for an append: cuts an unterminated final fragment, then,
// walking back from the end, every complete line that `drop` selects (blank
// lines between them go too), and stops at the first line it keeps. Reads
// only the tail of the file. REQUIRES: the store's write lock held.
IoStatus trim_log_tail(FileSystem& fs, const path& log, const DropLine& drop = {});

// Appends `record` and a line feed in one write, flushes the file to the
// device and closes it; the folder is flushed too when the log is new. A
// failure while writing may leave an unterminated fragment, which
// `trim_log_tail` removes. REQUIRES: the store's write lock held.
IoStatus append_log_line(FileSystem& fs, const path& log, std::string_view record);

}  // namespace quorvel_persistence
