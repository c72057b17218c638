#include "persistence/log_file.hpp"

#include <algorithm>

#include "common/text.hpp"

namespace quorvel_persistence {
namespace {

bool is_blank(std::string_view line) { return quorvel_common::text::trim(line).empty(); }

std::string_view without_carriage_return(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The end of a log file, read backwards in growing blocks so that trimming
// a long log touches only its last lines.
class LogTail {
 public:
  LogTail(FileSystem& fs, const path& log, std::uint64_t size) : fs_(fs), log_(log), size_(size), start_(size) {}

  // The offset of the last line feed before `end`, or none.
  IoResult<std::optional<std::uint64_t>> last_line_feed_before(std::uint64_t end) {
    for (;;) {
      const std::uint64_t from = std::max(end, start_) - start_;
      const std::string_view window = std::string_view(buffer_).substr(0, from);
      if (const auto found = window.rfind('\n'); found != std::string_view::npos)
        return std::optional<std::uint64_t>(start_ + found);
      if (start_ == 0) return std::optional<std::uint64_t>();
      QUORVEL_TRY(extend());
    }
  }

  // The bytes in [from, to), which must already have been read.
  std::string_view bytes(std::uint64_t from, std::uint64_t to) const {
    return std::string_view(buffer_).substr(from - start_, to - from);
  }

 private:
  IoStatus extend() {
    const std::uint64_t block = std::max<std::uint64_t>(4096, size_ - start_);
    const std::uint64_t new_start = start_ > block ? start_ - block : 0;
    auto read = fs_.read_range(log_, new_start, start_ - new_start);
    if (!read) return tl::make_unexpected(read.error());
    if (read->size() != start_ - new_start)
      return tl::make_unexpected(IoError{log_.string() + ": the log changed while it was read"});
    buffer_.insert(0, *read);
    start_ = new_start;
    return {};
  }

  FileSystem& fs_;
  const path& log_;
  std::uint64_t size_;
  std::uint64_t start_;  // file offset of buffer_[0]
  std::string buffer_;
};

// The complete line that ends just before `end` (the offset after its line
// feed): where it starts, and its text without the line feed.
struct TailLine {
  std::uint64_t start;
  std::string_view text;
};
IoResult<TailLine> line_before(LogTail& tail, std::uint64_t end) {
  auto previous_feed = tail.last_line_feed_before(end - 1);
  if (!previous_feed) return tl::make_unexpected(previous_feed.error());
  const std::uint64_t start = *previous_feed ? **previous_feed + 1 : 0;
  return TailLine{start, without_carriage_return(tail.bytes(start, end - 1))};
}

}  // namespace

IoResult<std::vector<std::string>> read_log_lines(FileSystem& fs, const path& log) {
  auto lines = read_log_lines_unchecked(fs, log);
  if (!lines) return lines;
  // What was dropped (blank lines, line feeds, carriage returns) is white
  // space, so the lines hold every byte that could be invalid.
  for (const std::string& line : *lines) {
    if (!quorvel_common::text::is_valid_utf8(line))
      return tl::make_unexpected(IoError{log.string() + ": stream did not contain valid UTF-8"});
  }
  return lines;
}

IoResult<std::vector<std::string>> read_log_lines_unchecked(FileSystem& fs, const path& log) {
  auto exists = fs.exists(log);
  if (!exists) return tl::make_unexpected(exists.error());
  std::vector<std::string> lines;
  if (!*exists) return lines;
  auto text = fs.read_file(log);
  if (!text) return tl::make_unexpected(text.error());
  const auto last_feed = text->rfind('\n');
  const std::string_view complete =
      last_feed == std::string::npos ? std::string_view() : std::string_view(*text).substr(0, last_feed + 1);
  std::size_t start = 0;
  while (start < complete.size()) {
    const std::size_t feed = complete.find('\n', start);
    const std::string_view line = without_carriage_return(complete.substr(start, feed - start));
    if (!is_blank(line)) lines.emplace_back(line);
    start = feed + 1;
  }
  return lines;
}

IoResult<LogEnd> read_log_end(FileSystem& fs, const path& log, const DropLine& skip) {
  auto size = fs.file_size(log);
  if (!size) return tl::make_unexpected(size.error());
  LogEnd end;
  if (!*size || **size == 0) return end;
  LogTail tail(fs, log, **size);
  auto last_feed = tail.last_line_feed_before(**size);
  if (!last_feed) return tl::make_unexpected(last_feed.error());
  // `complete` is where the complete lines end: just after a line feed.
  std::uint64_t complete = *last_feed ? **last_feed + 1 : 0;
  if (complete < **size) end.fragment = std::string(tail.bytes(complete, **size));
  while (complete > 0) {
    auto line = line_before(tail, complete);
    if (!line) return tl::make_unexpected(line.error());
    if (!is_blank(line->text)) {
      if (!skip || !skip(line->text)) {
        end.last_line = std::string(line->text);
        break;
      }
      end.skipped_after = true;
    }
    complete = line->start;
  }
  return end;
}

IoStatus trim_log_tail(FileSystem& fs, const path& log, const DropLine& drop) {
  auto size = fs.file_size(log);
  if (!size) return tl::make_unexpected(size.error());
  if (!*size || **size == 0) return {};
  LogTail tail(fs, log, **size);
  // `cut` is where the kept part of the log ends: just after a line feed.
  auto last_feed = tail.last_line_feed_before(**size);
  if (!last_feed) return tl::make_unexpected(last_feed.error());
  std::uint64_t cut = *last_feed ? **last_feed + 1 : 0;
  if (drop) {
    while (cut > 0) {
      auto line = line_before(tail, cut);
      if (!line) return tl::make_unexpected(line.error());
      if (!is_blank(line->text) && !drop(line->text)) break;
      cut = line->start;
    }
  }
  if (cut == **size) return {};
  return fs.truncate(log, cut);
}

IoStatus append_log_line(FileSystem& fs, const path& log, std::string_view record) {
  auto existed = fs.exists(log);
  if (!existed) return tl::make_unexpected(existed.error());
  std::string line;
  line.reserve(record.size() + 1);
  line.append(record).push_back('\n');
  auto file = fs.open_for_writing(log, WriteMode::Append);
  if (!file) return tl::make_unexpected(file.error());
  QUORVEL_TRY((*file)->write(line));
  QUORVEL_TRY((*file)->sync());
  QUORVEL_TRY((*file)->close());
  if (!*existed) return fs.sync_directory(log.parent_path());
  return {};
}

}  // namespace quorvel_persistence
