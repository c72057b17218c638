/*
 * Parses an operation's JSON argument text once into an object and reads it by key through typed
 * readers that each return a value or a failure text from error. find treats a missing member and
 * a null one the same way, so unsigned_integer and channel report "is missing", optional_text
 * gives an empty optional and flag gives its default.
 */
#include "shell/builtins/operation_arguments.hpp"

namespace quorvel_shell {

tl::expected<OperationArguments, std::string> OperationArguments::parse(std::string_view operation,
                                                                        std::string_view json_text) {
  // The third argument turns exceptions off, so malformed text yields a discarded value instead of
  // throwing.
  auto object = nlohmann::json::parse(json_text, nullptr, false);
  if (object.is_discarded() || !(object.is_object() || object.is_null()))
    return tl::make_unexpected(std::string(operation) + ": the arguments are not a JSON object");
  // The JSON literal null counts as an empty argument object.
  if (object.is_null()) object = nlohmann::json::object();
  return OperationArguments(operation, std::move(object));
}

std::string OperationArguments::error(std::string_view key, std::string_view problem) const {
  // For "updater.install" and key "rid", error("rid", "is missing") gives "updater.install:
  // argument rid is missing".
  return operation_ + ": argument " + std::string(key) + " " + std::string(problem);
}

const nlohmann::json* OperationArguments::find(std::string_view key) const {
  const auto member = object_.find(key);
  return member == object_.end() || member->is_null() ? nullptr : &*member;
}

tl::expected<std::uint64_t, std::string> OperationArguments::unsigned_integer(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr) return tl::make_unexpected(error(key, "is missing"));
  // Integers may be stored signed or unsigned, so a signed one is accepted when it is not
  // negative; floats such as 1.0 and negatives are refused.
  if (!value->is_number_unsigned() && !(value->is_number_integer() && value->get<std::int64_t>() >= 0))
    return tl::make_unexpected(error(key, "must be a whole number"));
  return value->get<std::uint64_t>();
}

tl::expected<std::optional<std::string>, std::string> OperationArguments::optional_text(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr) return std::optional<std::string>();
  if (!value->is_string()) return tl::make_unexpected(error(key, "must be a string"));
  return std::optional<std::string>(value->get<std::string>());
}

tl::expected<bool, std::string> OperationArguments::flag(std::string_view key, bool when_missing) const {
  const auto* value = find(key);
  if (value == nullptr) return when_missing;
  if (!value->is_boolean()) return tl::make_unexpected(error(key, "must be true or false"));
  return value->get<bool>();
}

tl::expected<ChannelId, std::string> OperationArguments::channel(std::string_view key) const {
  const auto* value = find(key);
  if (value == nullptr) return tl::make_unexpected(error(key, "is missing"));
  const auto id = channel_named_by(*value);
  // channel_named_by decides what counts as a channel object.
  if (!id) return tl::make_unexpected(error(key, "must be a channel"));
  return *id;
}

}  // namespace quorvel_shell
