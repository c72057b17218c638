/*
 * Forks a child that runs the step callback in an endless loop and writes each acknowledged 64-bit
 * value to a pipe. The parent waits for the first value, sleeps for the delay, kills the child
 * with SIGKILL and reaps it. It then drains every value still in the pipe into the result, and
 * reads end once the child's write end is gone.
 */
#include "crash_harness.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace quorvel_persistence::testing {

CrashRun run_until_killed(const std::function<bool(std::uint64_t, std::uint64_t&)>& step,
                          std::chrono::microseconds delay) {
  int channel[2];
  if (::pipe(channel) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(channel[0]);
    for (std::uint64_t attempt = 0;; ++attempt) {
      std::uint64_t value = 0;
      // Exit codes 3 and 4 tell a failed step from a failed pipe write. _exit skips the atexit
      // handlers and stream flushing of the copied process.
      if (!step(attempt, value)) ::_exit(3);
      if (::write(channel[1], &value, sizeof value) != sizeof value) ::_exit(4);
    }
  }
  ::close(channel[1]);
  CrashRun run;
  // Values are written whole (8 bytes to a pipe), so a read gets one whole
  // value, or the end when the child has gone.
  auto read_value = [&]() -> bool {
    std::uint64_t value = 0;
    for (;;) {
      const ssize_t got = ::read(channel[0], &value, sizeof value);
      if (got == static_cast<ssize_t>(sizeof value)) {
        run.acknowledged.push_back(value);
        return true;
      }
      if (got < 0 && errno == EINTR) continue;
      return false;
    }
  };
  const bool child_running = read_value();
  if (child_running) std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Counts as killed only if the child was still running after the first value and SIGKILL is what
  // ended it.
  run.killed = child_running && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  while (read_value()) {
  }
  ::close(channel[0]);
  return run;
}

}  // namespace quorvel_persistence::testing
