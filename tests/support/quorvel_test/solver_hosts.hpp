#pragma once

#include <filesystem>

namespace quorvel_test {

// A stand-in for the solver host's interpreter, to be named by
// QUORVEL_SOLVER_PYTHON: it answers every solve at once with a result whose
// text form reads but whose binary form CP-SAT's messages refuse (a text
// field that is not UTF-8). Written into `folder`; returns its path.
std::filesystem::path write_unreadable_result_host(const std::filesystem::path& folder);

}  // namespace quorvel_test
