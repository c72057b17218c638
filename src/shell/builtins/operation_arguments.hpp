#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <tl/expected.hpp>

#include "shell/channels/channel.hpp"

namespace quorvel_shell {

// The arguments of one built-in operation, read by key. Every failure is a
// text naming the operation and the key.
class OperationArguments {
 public:
  static tl::expected<OperationArguments, std::string> parse(std::string_view operation, std::string_view json_text);

  const nlohmann::json* find(std::string_view key) const;
  tl::expected<std::uint64_t, std::string> unsigned_integer(std::string_view key) const;
  tl::expected<std::optional<std::string>, std::string> optional_text(std::string_view key) const;
  tl::expected<bool, std::string> flag(std::string_view key, bool when_missing) const;
  tl::expected<ChannelId, std::string> channel(std::string_view key) const;

  std::string error(std::string_view key, std::string_view problem) const;

 private:
  OperationArguments(std::string_view operation, nlohmann::json object)
      : operation_(operation), object_(std::move(object)) {}

  std::string operation_;
  nlohmann::json object_;
};

}  // namespace quorvel_shell
