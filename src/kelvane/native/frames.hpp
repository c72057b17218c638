#pragma once

// Length-prefixed frames between the application and its solver host. A
// frame is one kind byte, the payload length as an unsigned 64-bit
// little-endian number, then the payload. The solver host speaks the same
// format (solver_host.py).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::native {

// Requests, application to host.
inline constexpr char parameters_frame = 'P';
inline constexpr char streamed_model_frame = 'S';  // solve and send every solution
inline constexpr char quiet_model_frame = 'Q';     // solve and send only the result
// Answers, host to application.
inline constexpr char search_begun_frame = 'B';  // empty: the search starts now
inline constexpr char solution_frame = 'I';
inline constexpr char result_frame = 'R';

struct Frame {
  char kind = 0;
  std::string payload;
};

// Writes the whole frame to a socket without ever raising SIGPIPE; false
// when the peer has gone away (or any other write error).
bool send_frame(int socket, char kind, std::string_view payload);

// Reads one frame; nothing at end of stream, on a read error, or when the
// announced length passes max_length (a corrupt stream).
std::optional<Frame> read_frame(int fd, std::uint64_t max_length);

}  // namespace kelvane::native
