#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Counting in the application is signed 32-bit, as the school's counts are.
// A sum that leaves the range wraps in two's complement, as the stored
// counts would, computed in unsigned arithmetic so that it is never
// undefined; the saturating forms are for amounts that must not turn
// negative on the way.
namespace quorvel_application::count32 {

inline constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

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

// An unsigned amount as a signed count, the largest count standing for any
// amount beyond it.
inline std::int32_t saturated(std::uint64_t n) { return static_cast<std::int32_t>(std::min<std::uint64_t>(n, kMax)); }
// a + b held at the ends of the range.
inline std::int32_t add_saturated(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = std::int64_t{a} + std::int64_t{b};
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(), kMax));
}

}  // namespace quorvel_application::count32
