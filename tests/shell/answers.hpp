#pragma once

#include <chrono>
#include <future>
#include <memory>

#include "shell/commands/command_outcome.hpp"

namespace quorvel_shell::testing {

// A responder whose answer the test waits for.
class Answer {
 public:
  Answer() : promise_(std::make_shared<std::promise<CommandOutcome>>()), future_(promise_->get_future()) {}

  Responder responder() {
    return Responder([promise = promise_](CommandOutcome outcome) { promise->set_value(std::move(outcome)); });
  }
  bool ready() const { return future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
  // Waits (at most a minute, against a hang) for the answer.
  CommandOutcome get();

 private:
  std::shared_ptr<std::promise<CommandOutcome>> promise_;
  std::future<CommandOutcome> future_;
};

// Blocks the threads that wait on it until it is opened.
class Gate {
 public:
  void open() { promise_.set_value(); }
  void wait() const { future_.wait(); }

 private:
  std::promise<void> promise_;
  std::shared_future<void> future_ = promise_.get_future().share();
};

}  // namespace quorvel_shell::testing
