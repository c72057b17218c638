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
      if (!step(attempt, value)) ::_exit(3);
      if (::write(channel[1], &value, sizeof value) != sizeof value) ::_exit(4);
    }
  }
  ::close(channel[1]);
  std::this_thread::sleep_for(delay);
  ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  CrashRun run;
  run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  std::uint64_t value = 0;
  for (;;) {
    const ssize_t got = ::read(channel[0], &value, sizeof value);
    if (got == static_cast<ssize_t>(sizeof value)) {
      run.acknowledged.push_back(value);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  ::close(channel[0]);
  return run;
}

}  // namespace quorvel_persistence::testing
