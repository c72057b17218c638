#pragma once

#include <cstdio>
#include <string>

namespace kelvane::native {

// The session's problems do not stop the application; each is one line on
// standard error.
inline void report(const std::string& line) { std::fprintf(stderr, "kelvane: %s\n", line.c_str()); }

}  // namespace kelvane::native
