/*
 * Builds test identifiers by formatting a kind and a number as UUID text, then parsing that text.
 */
#include "quorvel_test/ids.hpp"

#include <fmt/format.h>

namespace quorvel_test {

Uuid id(std::uint8_t kind, std::uint64_t n) {
  return *Uuid::parse(fmt::format("{:02x}000000-0000-4000-8000-{:012x}", kind, n));
}

}  // namespace quorvel_test
