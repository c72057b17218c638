#pragma once

// How a command is declared: its name, its mode, its arguments in reading
// order with their kinds, and the one operation it calls. The dispatcher's
// handlers and the machine-readable command table are both made from these
// declarations (command_table.hpp), so the two cannot disagree.
//
//   service_command("rename_teacher", QUORVEL_SERVICE(rename_teacher),
//                   required<Uuid>("schoolId"), required<Uuid>("teacherId"), required<std::string>("newName"))
//
// A service command answers the operation's value as JSON (null for none),
// or its ServiceError payload; a shell command calls a body of the shell's
// own with the call and the values read, and answers what the body answers.

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "application/service/school_service.hpp"
#include "shell/commands/argument_kinds.hpp"
#include "shell/commands/command_router.hpp"
#include "shell/commands/handler_frame.hpp"
#include "shell/commands/service_value.hpp"

namespace quorvel_shell::commands {

using quorvel_application::service::SchoolService;

struct ArgumentDeclaration {
  std::string key;
  std::string kind;
  bool optional = false;
};

struct DeclaredCommand {
  std::string name;
  CommandMode mode = CommandMode::Sync;
  std::vector<ArgumentDeclaration> arguments;
  // The service method it calls, or the shell body.
  std::string operation;
  // The whole frame: reading, the call, the answer.
  CommandHandler handler;
  // A long-running command's answer when its job never ran.
  FailedJobAnswer failed_job;
};

// Keeps the answer as the operation gives it.
struct AsAnswered {
  template <typename T>
  const T& operator()(const T& value) const {
    return value;
  }
};

// One SchoolService method, named for the command table; `Answer` turns its
// value into the command's answer where the two differ.
template <auto Method, typename Answer = AsAnswered>
struct ServiceOperation {
  std::string_view name;

  template <typename NewAnswer>
  constexpr ServiceOperation<Method, NewAnswer> answering(NewAnswer) const {
    return {name};
  }
};

#define QUORVEL_SERVICE(method) \
  ::quorvel_shell::commands::ServiceOperation<&::quorvel_application::service::SchoolService::method> { #method }

template <typename Arg>
ArgumentDeclaration declaration_of(const Arg& argument) {
  return {std::string(argument.key), ArgumentKind<typename Arg::Read>::name(), Arg::kOptional};
}

// The state a command works with; none when the setup has not installed it.
inline const AppState* state_of(const CommandCall& call) { return call.state.get(); }

template <auto Method, typename Answer, typename... Args>
DeclaredCommand service_command(std::string name, ServiceOperation<Method, Answer> operation, Args... arguments) {
  CommandHandler handler = [... arguments = arguments](const CommandCall& call) -> CommandOutcome {
    return guarded_frame(call, [&]() -> CommandOutcome {
      auto values = read_arguments(arguments_of(call), arguments...);
      if (!values) return refuse(values.error().text());
      const AppState* state = state_of(call);
      if (state == nullptr || state->service == nullptr) return refuse(state_not_managed(call.name));
      auto result = std::apply(
          [&](auto&&... value) { return ((*state->service).*Method)(service_value(std::move(value))...); },
          std::move(*values));
      if (!result) return service_failure(result.error());
      if constexpr (std::is_void_v<typename decltype(result)::value_type>) {
        return std::string("null");
      } else {
        return answer_text(Answer{}(*result));
      }
    });
  };
  return DeclaredCommand{std::move(name),
                         CommandMode::Sync,
                         {declaration_of(arguments)...},
                         std::string(operation.name),
                         std::move(handler),
                         nullptr};
}

// Whether a shell body works with the application state.
enum class StateUse { Takes, None };

// A body of the shell's own: `Body(call, values...)`. When it takes the
// state, the frame checks that it exists before the body runs.
template <auto Body, typename... Args>
DeclaredCommand shell_command(std::string name, CommandMode mode, StateUse state_use, std::string operation,
                              Args... arguments) {
  CommandHandler handler = [state_use, ... arguments = arguments](const CommandCall& call) -> CommandOutcome {
    return guarded_frame(call, [&]() -> CommandOutcome {
      auto values = read_arguments(arguments_of(call), arguments...);
      if (!values) return refuse(values.error().text());
      if (state_use == StateUse::Takes && state_of(call) == nullptr) return refuse(state_not_managed(call.name));
      return std::apply([&](auto&&... value) { return Body(call, std::move(value)...); }, std::move(*values));
    });
  };
  return DeclaredCommand{
      std::move(name), mode, {declaration_of(arguments)...}, std::move(operation), std::move(handler), nullptr};
}

// A long-running body of the shell's own, which takes the state; when the
// pool cannot run its job at all, the command answers `failed_job`, as the
// body does for a job that failed.
template <auto Body, typename... Args>
DeclaredCommand long_running_command(std::string name, FailedJobAnswer failed_job, std::string operation,
                                     Args... arguments) {
  DeclaredCommand command =
      shell_command<Body>(std::move(name), CommandMode::LongRunning, StateUse::Takes, std::move(operation), arguments...);
  command.failed_job = std::move(failed_job);
  return command;
}

}  // namespace quorvel_shell::commands
