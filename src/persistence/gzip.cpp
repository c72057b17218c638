/*
 * Compresses text into one gzip member and reads a gzip file back as text. gzip_compress sizes its
 * output with deflateBound so that a single deflate call finishes the stream. read_gzip_text loads
 * the whole file and inflates it in fixed chunks. It turns a truncated stream, bad data, bytes
 * after the first member, or content that is not UTF-8 into an IoError that names the file.
 * write_gzip compresses in memory and passes the bytes to atomic_write.
 */
#include "persistence/gzip.hpp"

#include <zlib.h>

#include <array>
#include <stdexcept>

#include "common/text.hpp"
#include "persistence/atomic_file.hpp"

namespace quorvel_persistence {
namespace {

// zlib's window bits for a gzip wrapper instead of a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kLevel = 6;
constexpr int kMemoryLevel = 8;
// Size of the output chunk that each inflate call fills before it is appended.
constexpr std::size_t kReadBuffer = 32 * 1024;

IoError gzip_error(const path& file, std::string_view what) {
  return IoError{file.string() + ": " + std::string(what)};
}

}  // namespace

std::string gzip_compress(std::string_view content) {
  z_stream stream{};
  // Any result other than Z_OK from deflateInit2 is thrown as std::bad_alloc.
  if (deflateInit2(&stream, kLevel, Z_DEFLATED, kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::bad_alloc();
  // deflateBound gives the largest output the input can need, so the string is cut to total_out
  // once deflate is done.
  std::string out(deflateBound(&stream, static_cast<uLong>(content.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  stream.avail_in = static_cast<uInt>(content.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // deflateBound guarantees one call finishes the stream.
  const int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  // deflateEnd has already run, so the stream is released even when this throws.
  if (status != Z_STREAM_END) throw std::logic_error("deflate did not finish within deflateBound");
  return out;
}

IoResult<std::string> read_gzip_text(FileSystem& fs, const path& file) {
  auto compressed = fs.read_file(file);
  if (!compressed) return tl::make_unexpected(compressed.error());
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
  stream.next_in = reinterpret_cast<Bytef*>(compressed->data());
  stream.avail_in = static_cast<uInt>(compressed->size());
  std::string content;
  std::array<char, kReadBuffer> buffer{};
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // Only the bytes inflate wrote are kept: the buffer size minus what is left in avail_out.
    content.append(buffer.data(), buffer.size() - stream.avail_out);
  }
  // The zlib message is copied before inflateEnd tears the stream down.
  const std::string message = stream.msg != nullptr ? stream.msg : "";
  // Input left over after the stream end means a second member or other bytes followed it; either
  // is refused below.
  const bool trailing = status == Z_STREAM_END && stream.avail_in != 0;
  inflateEnd(&stream);
  // inflate stops short of the stream's end only when the input ran out.
  if (status == Z_BUF_ERROR) return tl::make_unexpected(gzip_error(file, "unexpected end of gzip stream"));
  if (status != Z_STREAM_END)
    return tl::make_unexpected(
        gzip_error(file, "corrupt gzip stream: " + (message.empty() ? "invalid data" : message)));
  if (trailing) return tl::make_unexpected(gzip_error(file, "data after the end of the gzip stream"));
  if (!quorvel_common::text::is_valid_utf8(content))
    return tl::make_unexpected(gzip_error(file, "stream did not contain valid UTF-8"));
  return content;
}

IoStatus write_gzip(FileSystem& fs, const path& target, std::string_view content) {
  return atomic_write(fs, target, gzip_compress(content));
}

}  // namespace quorvel_persistence
