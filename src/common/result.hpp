#pragma once

#include <tl/expected.hpp>

namespace quorvel_common {

// Errors are values across every layer: an operation returns its value or the
// error of its own layer.
template <typename T, typename E>
using Result = tl::expected<T, E>;

using tl::make_unexpected;
using tl::unexpected;

}  // namespace quorvel_common
