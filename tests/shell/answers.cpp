/*
 * Waits at most one minute for the responder's outcome, then throws rather than hang.
 */
#include "answers.hpp"

#include <stdexcept>

namespace quorvel_shell::testing {

CommandOutcome Answer::get() {
  if (future_.wait_for(std::chrono::minutes(1)) != std::future_status::ready)
    throw std::runtime_error("no answer within a minute");
  return future_.get();
}

}  // namespace quorvel_shell::testing
