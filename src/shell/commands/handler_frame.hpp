#pragma once

// The frame every command handler shares: its arguments read in the order
// the command declares them (the first failure is the answer), the state
// taken, one operation called, and the answer written as JSON text.

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "application/dto/command_arguments.hpp"
#include "application/service/service_error.hpp"
#include "common/json/writer.hpp"
#include "common/uuid.hpp"
#include "shell/commands/argument_kinds.hpp"
#include "shell/commands/command_outcome.hpp"
#include "shell/commands/command_router.hpp"

namespace quorvel_shell::commands {

using quorvel_application::dto::ArgumentError;
using quorvel_application::dto::CommandArguments;
using quorvel_common::Result;

// An argument the command cannot do without: a missing key or null fails.
template <typename T>
struct Required {
  // What the reader reads, and what the operation receives.
  using Read = T;
  using Value = T;
  static constexpr bool kOptional = false;
  std::string_view key;

  Result<Value, ArgumentError> read(const CommandArguments& arguments) const { return arguments.required<T>(key); }
};

// An argument whose missing key and null both mean none.
template <typename T>
struct Optional {
  using Read = T;
  using Value = std::optional<T>;
  static constexpr bool kOptional = true;
  std::string_view key;

  Result<Value, ArgumentError> read(const CommandArguments& arguments) const { return arguments.optional<T>(key); }
};

template <typename T>
Required<T> required(std::string_view key) {
  return {key};
}
template <typename T>
Optional<T> optional(std::string_view key) {
  return {key};
}

// The arguments of a call as the readers see them. A text that is not JSON
// is treated as a raw bytes payload: every argument fails, naming itself.
CommandArguments arguments_of(const CommandCall& call);

// Every argument in declaration order; the first that fails is the error and
// the later ones are not read. (The elements of a braced list are evaluated
// in order, constructor call or not.)
template <typename... Args>
Result<std::tuple<typename Args::Value...>, ArgumentError> read_arguments(const CommandArguments& arguments,
                                                                          const Args&... declared) {
  std::optional<ArgumentError> failure;
  [[maybe_unused]] auto read_one = [&]<typename Arg>(const Arg& argument) -> typename Arg::Value {
    if (failure) return {};
    auto value = argument.read(arguments);
    if (!value) {
      failure = std::move(value.error());
      return {};
    }
    return std::move(*value);
  };
  std::tuple<typename Args::Value...> values{read_one(declared)...};
  if (failure) return tl::make_unexpected(std::move(*failure));
  return values;
}

// The answer when a command runs before the state exists (the setup has not
// run, or failed); commands are queued behind the setup, so the window never
// sees it.
std::string state_not_managed(std::string_view command);

// A failed service call: its error payload {"detail", "kind"}; should that
// not be writable, the writer's message as a plain string.
CommandOutcome service_failure(const quorvel_application::service::ServiceError& error);

// An exception that escaped a command's reading, call or answer: answered as
// a persistence failure with the exception's text, because almost every such
// exception comes from the files under a call (a file system error, memory
// running out while reading), nothing was committed, and the page shows that
// kind's detail as it is.
CommandOutcome escaped_exception(std::string_view command, std::string_view what);

// Runs the whole frame of one command; an exception never leaves it.
template <typename Frame>
CommandOutcome guarded_frame(const CommandCall& call, Frame&& frame) {
  try {
    return std::forward<Frame>(frame)();
  } catch (const std::exception& failure) {
    return escaped_exception(call.name, failure.what());
  } catch (...) {
    return escaped_exception(call.name, "unknown exception");
  }
}

// ---- Answers ----

template <typename T>
void write_answer(quorvel_common::json::Writer& out, const T& value);

template <typename T>
void write_answer(quorvel_common::json::Writer& out, const std::vector<T>& values) {
  out.begin_array();
  for (const T& value : values) write_answer(out, value);
  out.end_array();
}

template <typename T>
void write_answer(quorvel_common::json::Writer& out, const std::optional<T>& value) {
  if (value) {
    write_answer(out, *value);
  } else {
    out.null();
  }
}

// A record or union answers in its own compact JSON form.
template <typename T>
void write_answer(quorvel_common::json::Writer& out, const T& value) {
  write_json(out, value);
}

// The JSON text that answers a successful call.
template <typename T>
std::string answer_text(const T& value) {
  std::string text;
  quorvel_common::json::Writer out(text);
  write_answer(out, value);
  return text;
}

}  // namespace quorvel_shell::commands
