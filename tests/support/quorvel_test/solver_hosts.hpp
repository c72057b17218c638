#pragma once

#include <filesystem>

namespace quorvel_test {

// Stand-ins for the solver host's interpreter, to be named by
// QUORVEL_SOLVER_PYTHON. Each is written into `folder`; the path returned
// is the one to name.

// Answers every solve at once with a result whose text form reads but whose
// binary form CP-SAT's messages refuse (a text field that is not UTF-8).
std::filesystem::path write_unreadable_result_host(const std::filesystem::path& folder);

// Never answers and never reads its stop channel. It says its search began
// when `begins_search`, and ignores SIGTERM when `ignores_terminate`.
struct SilentHost {
  bool begins_search = false;
  bool ignores_terminate = false;
};
std::filesystem::path write_silent_host(const std::filesystem::path& folder, SilentHost how);

// Runs the real host and its real search, but reads no stop, and in a solve
// that streams its solutions holds its final result back for ever (a quiet
// solve, which sends only its result, answers as the real host does).
std::filesystem::path write_silent_after_solutions_host(const std::filesystem::path& folder);

}  // namespace quorvel_test
