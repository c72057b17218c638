/*
 * Reads a command's named arguments. Parsing turns the JSON text into a value. Normalising sorts
 * each object's members by key and keeps only a repeated key's last value, so lookup can use a
 * binary search. Each failure becomes an ArgumentError that carries the key and the command. A
 * bytes payload holds no value, so every lookup fails.
 */
#include "application/dto/command_arguments.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

namespace quorvel_application::dto {

std::string ArgumentError::text() const {
  return fmt::format("invalid args `{}` for command `{}`: {}", key, command, message);
}

// Only an unsigned JSON number is accepted. A negative number is reported as an invalid value, and
// any other kind as an invalid type, both named "usize".
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, UnsignedCount& out) {
  switch (node.kind()) {
    case json::Value::Kind::Unsigned:
      out.value = node.as_unsigned();
      return {};
    case json::Value::Kind::Signed:
      return tl::make_unexpected(ctx.at(json::invalid_value(node, "usize"), node));
    default:
      return tl::make_unexpected(ctx.at(json::invalid_type(node, "usize"), node));
  }
}

Result<CommandArguments, json::Error> CommandArguments::parse(std::string command, std::string_view payload) {
  auto parsed = json::parse(payload);
  if (!parsed) return tl::make_unexpected(parsed.error());
  return of_value(std::move(command), std::move(*parsed));
}

CommandArguments CommandArguments::of_value(std::string command, json::Value payload) {
  return CommandArguments(std::move(command), normalised(std::move(payload)), false);
}

CommandArguments CommandArguments::bytes_payload(std::string command) {
  return CommandArguments(std::move(command), json::Value::null(), true);
}

Result<const json::Value*, ArgumentError> CommandArguments::find(std::string_view key) const {
  if (bytes_) {
    return tl::make_unexpected(error(
        key,
        fmt::format("command {} expected a value for key {} but the IPC call used a bytes payload", command_, key)));
  }
  // A payload that is not an object, such as an array or null, has no keys, so every key is absent
  // rather than an error.
  if (!payload_.is_object()) return nullptr;
  // Normalised: each key once, in byte order.
  const auto& members = payload_.as_object();
  // The binary search needs the byte order set by normalised: in {"a":1,"b":2}, key "b" lands on
  // the second member.
  auto it = std::lower_bound(members.begin(), members.end(), key,
                             [](const json::Member& member, std::string_view k) { return member.key < k; });
  // nullptr means absent: required turns it into the missing-key error and optional into none.
  if (it == members.end() || it->key != key) return nullptr;
  return &it->value;
}

std::string CommandArguments::missing_key_message(std::string_view key) const {
  return fmt::format("command {} missing required key {}", command_, key);
}

ArgumentError CommandArguments::error(std::string_view key, std::string message) const {
  return ArgumentError{std::string(key), command_, std::move(message)};
}

json::Value normalised(json::Value value) {
  if (value.is_array()) {
    for (json::Value& element : value.as_array()) element = normalised(std::move(element));
    return value;
  }
  if (!value.is_object()) return value;
  auto& members = value.as_object();
  // Stable, so that among equal keys the last one read stays last.
  std::stable_sort(members.begin(), members.end(),
                   [](const json::Member& a, const json::Member& b) { return a.key < b.key; });
  json::Value::Object kept;
  kept.reserve(members.size());
  for (json::Member& member : members) {
    // Sorting puts equal keys next to each other, so a later duplicate overwrites the kept one:
    // {"k":1,"k":2} keeps "k":2.
    if (!kept.empty() && kept.back().key == member.key) {
      kept.back().value = std::move(member.value);
    } else {
      kept.push_back(std::move(member));
    }
  }
  // Values are normalised only after duplicates are dropped, so discarded values are never walked.
  for (json::Member& member : kept) member.value = normalised(std::move(member.value));
  // The rebuilt object keeps the offset of the value it replaces.
  const std::int64_t offset = value.offset();
  json::Value result = json::Value::object(std::move(kept));
  result.set_offset(offset);
  return result;
}

}  // namespace quorvel_application::dto
