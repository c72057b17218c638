#include "shell/runtime/guarded_job.hpp"

#include <exception>
#include <string>

#include "common/log.hpp"

namespace quorvel_shell {

namespace {

// Says what ended the job; a failure to say it (memory is short) is dropped.
void note_failure(const char* what) noexcept {
  try {
    quorvel_common::log::error("quorvel-commands", std::string("a command thread's job failed: ") + what);
  } catch (...) {  // the job is dropped either way
  }
}

}  // namespace

void run_guarded(std::function<void()>& job) noexcept {
  try {
    job();
  } catch (const std::exception& failure) {
    note_failure(failure.what());
  } catch (...) {
    note_failure("unknown exception");
  }
  job = nullptr;
}

}  // namespace quorvel_shell
