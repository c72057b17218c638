/*
 * Routes each page request by name: a dotless name is a program command, run on the serial worker
 * or, when long-running, handed on to the blocking pool; a dotted name is a built-in operation,
 * checked against the allowed table, then run on the main thread or the pool. Each branch answers
 * through the responder, refusing when the pool rejects a job.
 */
#include "shell/commands/command_router.hpp"

#include <stdexcept>

#include "shell/commands/allowed_operations.hpp"
#include "shell/runtime/guarded_job.hpp"

namespace quorvel_shell {

std::string command_not_found(std::string_view name) { return "Command " + std::string(name) + " not found"; }

std::string operation_not_allowed(std::string_view name) {
  return std::string(name) + " is not allowed for the window \"main\"";
}

std::string operation_not_supported(std::string_view name) {
  return std::string(name) + " is not supported on this platform";
}

void CommandRouter::add_command(std::string name, CommandMode mode, CommandHandler handler,
                                FailedJobAnswer failed_job) {
  // The dot is how route tells commands from operations, so a dotted command name could never be
  // reached; adding a name again replaces the earlier handler.
  if (name.find('.') != std::string::npos) throw std::logic_error("a program command has no dot in its name: " + name);
  commands_.insert_or_assign(std::move(name), Command{mode, std::move(handler), std::move(failed_job)});
}

void CommandRouter::add_operation(std::string name, MainThreadOperation operation) {
  if (!is_allowed_operation(name)) throw std::logic_error("not an allowed operation: " + name);
  operations_.insert_or_assign(std::move(name), Operation{std::move(operation), nullptr});
}

void CommandRouter::add_pool_operation(std::string name, CommandHandler handler) {
  if (!is_allowed_operation(name)) throw std::logic_error("not an allowed operation: " + name);
  // Leaving on_main_thread empty is what sends route to the pool branch for this name.
  operations_.insert_or_assign(std::move(name), Operation{nullptr, std::move(handler)});
}

void CommandRouter::install_state(std::shared_ptr<const AppState> state) {
  std::lock_guard lock(state_mutex_);
  state_ = std::move(state);
}

std::shared_ptr<const AppState> CommandRouter::state() const {
  std::lock_guard lock(state_mutex_);
  return state_;
}

void CommandRouter::dispatch(CommandCall call, Responder responder) const {
  // The main thread's guard, as the command threads have theirs: a failure
  // is noted, and the responder, wherever it was dropped, refuses.
  std::function<void()> job = [&] { route(std::move(call), std::move(responder)); };
  run_guarded(job);
}

void CommandRouter::route(CommandCall call, Responder responder) const {
  if (call.name.find('.') == std::string::npos) {
    const auto command = commands_.find(call.name);
    if (command == commands_.end()) {
      responder.answer(refuse(command_not_found(call.name)));
      return;
    }
    run_command(command->second, std::move(call), std::move(responder));
    return;
  }
  if (!is_allowed_operation(call.name)) {
    responder.answer(refuse(operation_not_allowed(call.name)));
    return;
  }
  const auto operation = operations_.find(call.name);
  if (operation == operations_.end()) {
    responder.answer(refuse(operation_not_supported(call.name)));
    return;
  }
  if (operation->second.on_main_thread) {
    operation->second.on_main_thread(call, std::move(responder));
    return;
  }
  // The pool takes copyable jobs, so the responder is shared; if submit fails the job is dropped,
  // and this pointer answers with the pool's description.
  auto shared_responder = std::make_shared<Responder>(std::move(responder));
  auto submitted = pool_.submit(
      [handler = &operation->second.on_pool, call = std::move(call), responder = shared_responder] {
        responder->answer((*handler)(call));
      });
  if (!submitted) shared_responder->answer(refuse(submitted.error()));
}

void CommandRouter::run_command(const Command& command, CommandCall call, Responder responder) const {
  // std::function needs copyable jobs; the responder travels behind a pointer.
  auto shared_responder = std::make_shared<Responder>(std::move(responder));
  // Capturing &command holds only because the tables are never changed after the first dispatch.
  serial_.post([this, &command, call = std::move(call), responder = std::move(shared_responder)]() mutable {
    // The state is read when the job leaves the serial queue, not at dispatch, so a call queued
    // before install_state but run after it sees the state.
    call.state = state();
    if (command.mode == CommandMode::Sync) {
      responder->answer(command.handler(call));
      return;
    }
    // The responder stays shared with this job until the pool has taken the
    // long one, so that a job the pool drops is answered here.
    auto submitted =
        pool_.submit([&command, call = std::move(call), responder] { responder->answer(command.handler(call)); });
    if (submitted) return;
    // Example: when the pool rejects a long-running command's job with a description, the answer
    // is failed_job(description) if one was declared, else that description as a plain JSON
    // string.
    responder->answer(command.failed_job ? command.failed_job(submitted.error()) : refuse(submitted.error()));
  });
}

}  // namespace quorvel_shell
