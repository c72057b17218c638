#pragma once

#include <cstdint>

#include "common/uuid.hpp"

namespace quorvel_test {

using quorvel_common::Uuid;

// The one identifier of the tests: "kk000000-0000-4000-8000-nnnnnnnnnnnn",
// `kind` in its first byte and `n` in its last six. Identifiers sort by kind
// first, then by number, so a test chooses the order of what it builds;
// the text stays readable in failure messages and fixture files.
Uuid id(std::uint8_t kind, std::uint64_t n = 0);

}  // namespace quorvel_test
