#pragma once

// Reading one argument value as a command handler would: the value is put
// under a key of an arguments object sent as text, and read back from there.

#include <string>
#include <string_view>

#include "application/dto/command_arguments.hpp"

namespace quorvel_test {

using quorvel_application::dto::CommandArguments;

inline const std::string kUuidText = "0a000000-0000-4000-8000-000000000001";
inline const std::string kUuid = "\"" + kUuidText + "\"";

// The value under "arg" of a command "cmd", read as a required T.
template <typename T>
quorvel_common::Result<T, std::string> read_argument(std::string_view value_text) {
  auto args = CommandArguments::parse("cmd", "{\"arg\":" + std::string(value_text) + "}");
  if (!args) return tl::make_unexpected("unparsable: " + args.error().to_string());
  auto value = args->required<T>("arg");
  if (!value) return tl::make_unexpected(value.error().message);
  return *value;
}

// "ok", or the reader's message.
template <typename T>
std::string argument_outcome(std::string_view value_text) {
  auto value = read_argument<T>(value_text);
  return value ? std::string("ok") : value.error();
}

}  // namespace quorvel_test
