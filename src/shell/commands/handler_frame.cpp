/*
 * Implements the shared frame's helpers: reading a channel argument, parsing a call's arguments,
 * and turning a missing state, a service error or an escaped exception into answer text.
 */
#include "shell/commands/handler_frame.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "application/service/error_payload.hpp"
#include "common/log.hpp"

namespace quorvel_shell::commands {

json::Status read_channel(const json::Value& node, const json::ReadContext& ctx, ChannelId& out) {
  if (node.is_object()) {
    for (const json::Member& member : node.as_object()) {
      // A channel is an object with an unsigned value under kChannelKey; the first matching member
      // wins, and anything else is a type error at this node.
      if (member.key == kChannelKey && member.value.kind() == json::Value::Kind::Unsigned) {
        out = member.value.as_unsigned();
        return {};
      }
    }
  }
  return tl::make_unexpected(ctx.at(json::invalid_type(node, "a channel"), node));
}

CommandArguments arguments_of(const CommandCall& call) {
  auto parsed = CommandArguments::parse(call.name, call.arguments);
  // A call with no declared arguments still runs; otherwise the first declared argument's failure
  // becomes the answer.
  if (!parsed) return CommandArguments::bytes_payload(call.name);
  return std::move(*parsed);
}

std::string state_not_managed(std::string_view command) {
  return fmt::format("state not managed for key `state` on command `{}`", command);
}

CommandOutcome service_failure(const quorvel_application::service::ServiceError& error) {
  try {
    return tl::unexpected<std::string>(quorvel_application::service::error_payload(error).dump());
  } catch (const nlohmann::json::exception& unwritable) {
    // A message that is not UTF-8 cannot be written strictly.
    return refuse(unwritable.what());
  }
}

CommandOutcome escaped_exception(std::string_view command, std::string_view what) {
  std::string message = fmt::format("the command {} failed: {}", command, what);
  quorvel_common::log::error("quorvel-commands", message);
  return service_failure(quorvel_application::service::ServiceError::persistence(std::move(message)));
}

}  // namespace quorvel_shell::commands
