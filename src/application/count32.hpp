#pragma once

#include <cstdint>

// Counting in the application is signed 32-bit, as the school's counts are.
// A sum that leaves the range wraps in two's complement, as the stored
// counts would, computed in unsigned arithmetic so that it is never
// undefined.
namespace quorvel_application::count32 {

inline std::int32_t add(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t sub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t mul(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// A number of list entries (or any unsigned count) taken as a signed count.
inline std::int32_t of(std::uint64_t n) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(n)); }

}  // namespace quorvel_application::count32
