#pragma once

#include <string>

#include "common/log.hpp"

namespace kelvane::native {

// The session's problems do not stop the application; each is one line on
// standard error.
inline void report(const std::string& line) { quorvel_common::log::warning("kelvane", line); }

}  // namespace kelvane::native
