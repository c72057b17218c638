#pragma once

#include <functional>

namespace quorvel_shell {

// Runs one job of a command thread and then drops it. The command frame
// already turns exceptions into answers; this is the last guard for what
// escapes anything else (a responder's own send, a pool operation): the job
// is dropped, so its responder answers that the command ended without an
// answer, and the thread takes its next job instead of ending the program.
void run_guarded(std::function<void()>& job) noexcept;

}  // namespace quorvel_shell
