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
// when `begins_search`, and ignores SIGTERM when `ignores_terminate`. When
// not `execs`, the script stays and its waiting child holds the answer
// channel, so only a signal to the whole group ends the solve in time. Left
// alone it ends after `ends_after_secs` (its waiting child with it), so a
// test whose watch fails learns it within a minute.
struct SilentHost {
  bool begins_search = false;
  bool ignores_terminate = false;
  bool execs = true;
  int ends_after_secs = 45;
};
std::filesystem::path write_silent_host(const std::filesystem::path& folder, SilentHost how);

// Takes `seconds` before it says its search began (as a host parsing a large
// model does), then waits for a stop and answers it with an empty result, a
// stopped search's UNKNOWN.
std::filesystem::path write_slow_to_begin_host(const std::filesystem::path& folder, int seconds);

// Runs the real host and its real search, but reads no stop, and in a solve
// that streams its solutions holds its final result back for ever (a quiet
// solve, which sends only its result, answers as the real host does).
std::filesystem::path write_silent_after_solutions_host(const std::filesystem::path& folder);

}  // namespace quorvel_test
