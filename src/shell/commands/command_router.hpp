#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "shell/channels/channel.hpp"
#include "shell/commands/command_outcome.hpp"
#include "shell/runtime/blocking_pool.hpp"
#include "shell/runtime/serial_worker.hpp"
#include "shell/startup/app_state.hpp"

namespace quorvel_shell {

// One request of the page.
struct CommandCall {
  std::string name;
  // The JSON text of the arguments (an object for every call the page makes).
  std::string arguments = "{}";
  // Opens the channels the arguments name, for the document that sent them.
  ChannelOpener channels;
  // Filled in when a program command runs; empty for built-in operations,
  // which may run before the setup has finished.
  std::shared_ptr<const AppState> state;
};

enum class CommandMode {
  // Runs on the serial worker, one at a time in arrival order.
  Sync,
  // Leaves the queue in arrival order and runs on the blocking pool.
  LongRunning,
};

using CommandHandler = std::function<CommandOutcome(const CommandCall&)>;
// What a long-running command answers when its job never ran (no pool thread
// could be started for it), given the pool's description: the answer its
// body gives for a job that failed.
using FailedJobAnswer = std::function<CommandOutcome(std::string_view description)>;
// Called on the thread that dispatches (the window's main thread); answers
// now or later through the responder.
using MainThreadOperation = std::function<void(const CommandCall&, Responder)>;

// Finds the handler of a request by its exact name and runs it where its
// mode says. Names with a dot are built-in operations ("window.show"): the
// allowed-operation table is consulted first, then this platform's
// implementation. Every other name is a program command.
//
// Everything is registered before the first dispatch; the tables are only
// read afterwards, from any thread.
class CommandRouter {
 public:
  CommandRouter(SerialWorker& serial, BlockingPool& pool) : serial_(serial), pool_(pool) {}

  // A long-running command without a `failed_job` answer is refused with the
  // pool's description as a plain string.
  void add_command(std::string name, CommandMode mode, CommandHandler handler, FailedJobAnswer failed_job = {});
  // Built-in operations; the name must be in the allowed-operation table.
  void add_operation(std::string name, MainThreadOperation operation);
  void add_pool_operation(std::string name, CommandHandler handler);

  // The setup's result, handed to every program command that runs after it.
  void install_state(std::shared_ptr<const AppState> state);
  std::shared_ptr<const AppState> state() const;

  // Answers every request exactly once, also when a handler, an operation
  // or the runtime fails; nothing escapes into the caller (a GLib callback).
  void dispatch(CommandCall call, Responder responder) const;

 private:
  struct Command {
    CommandMode mode;
    CommandHandler handler;
    FailedJobAnswer failed_job;
  };
  struct Operation {
    MainThreadOperation on_main_thread;
    CommandHandler on_pool;
  };

  void route(CommandCall call, Responder responder) const;
  void run_command(const Command& command, CommandCall call, Responder responder) const;

  SerialWorker& serial_;
  BlockingPool& pool_;
  std::map<std::string, Command, std::less<>> commands_;
  std::map<std::string, Operation, std::less<>> operations_;
  // Guards state_.
  mutable std::mutex state_mutex_;
  std::shared_ptr<const AppState> state_;
};

// The rejections of the router itself.
std::string command_not_found(std::string_view name);
std::string operation_not_allowed(std::string_view name);
std::string operation_not_supported(std::string_view name);

}  // namespace quorvel_shell
