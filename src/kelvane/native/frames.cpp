/*
 * Writes and reads the length-prefixed frames. send_frame builds the nine-byte header and sends
 * header and payload in full. read_frame reads the header, rebuilds the length and then reads
 * exactly that many payload bytes. Both loops retry when a call is interrupted.
 */
#include "kelvane/native/frames.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace kelvane::native {

namespace {

constexpr std::size_t header_size = 9;

bool send_all(int socket, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

bool read_all(int fd, char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(fd, data, size);
    if (got < 0 && errno == EINTR) continue;
    // A zero read is end of stream, so a frame cut short counts as a failure.
    if (got <= 0) return false;
    data += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

}  // namespace

bool send_frame(int socket, char kind, std::string_view payload) {
  std::array<char, header_size> header{};
  header[0] = kind;
  std::uint64_t length = payload.size();
  // Byte i holds bits 8*(i-1) and up; a length of 300 (0x12C) gives 0x2C, 0x01, then six zeros.
  for (std::size_t i = 1; i < header_size; ++i, length >>= 8) {
    header[i] = static_cast<char>(length & 0xff);
  }
  return send_all(socket, header.data(), header.size()) && send_all(socket, payload.data(), payload.size());
}

std::optional<Frame> read_frame(int fd, std::uint64_t max_length) {
  std::array<unsigned char, header_size> header{};
  if (!read_all(fd, reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
  std::uint64_t length = 0;
  // Walks from the most significant byte down to header[1]; the loop stops at 1, so the unsigned
  // index never wraps.
  for (std::size_t i = header_size - 1; i >= 1; --i) length = (length << 8) | header[i];
  // Checked before the resize, so a corrupt length never allocates.
  if (length > max_length) return std::nullopt;
  Frame frame;
  frame.kind = static_cast<char>(header[0]);
  frame.payload.resize(length);
  if (!read_all(fd, frame.payload.data(), frame.payload.size())) return std::nullopt;
  return frame;
}

}  // namespace kelvane::native
