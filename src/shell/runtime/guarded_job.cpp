#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

void run_guarded(std::function<void()>& job) noexcept {
  try {
    job();
  } catch (...) {  // NOLINT(bugprone-empty-catch): dropping the job below answers its caller
  }
  job = nullptr;
}

}  // namespace quorvel_shell
