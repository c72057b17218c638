#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/json/read.hpp"
#include "common/json/value.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::dto {

namespace json = quorvel_common::json;
using quorvel_common::Result;

// Why one argument of a command could not be read. The interface receives
// `text()` as the command's error: a bare JSON string, not an error payload.
struct ArgumentError {
  std::string key;
  std::string command;
  // The reader's message ("missing field `kind`"), or the lookup's own.
  std::string message;

  // "invalid args `{key}` for command `{command}`: {message}".
  std::string text() const;
  bool operator==(const ArgumentError&) const = default;
};

// An unsigned count that the interface's messages call "usize" (the history
// page's "limit"); other unsigned 64-bit arguments are versions ("u64").
struct UnsignedCount {
  std::uint64_t value = 0;
  bool operator==(const UnsignedCount&) const = default;
};
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, UnsignedCount& out);

// The named arguments of one command call. Read each argument in the order
// of the service method's parameters and stop at the first failure:
//
//   auto school = args.required<Uuid>("schoolId");
//   if (!school) return answer_with(school.error().text());
//   auto level = args.optional<TeacherSlotAvoidanceLevel>("level");
//
// A value type T reads through its `read_value(node, ctx, T&)` (found by
// argument-dependent lookup), a std::vector<T> as an array of such values:
// Uuid, std::string, std::int32_t (i32), std::uint64_t (u64),
// UnsignedCount (usize), double (f64), bool, DayOfWeek, SlotKind,
// TeacherSlotAvoidanceLevel, BlockPattern, RosterPin, RosterRepair,
// FollowsMemberDto, SimultaneousMemberDto, ElectiveSubjectAssignmentDto,
// RosterEditCommand, and any later record declared the same way.
class CommandArguments {
 public:
  // The payload as the interface sends it: a JSON text. A text that is not
  // JSON is refused with the parser's error; a value that is not an object
  // has no keys.
  static Result<CommandArguments, json::Error> parse(std::string command, std::string_view payload);
  // An already parsed payload (normalised here).
  static CommandArguments of_value(std::string command, json::Value payload);
  // A raw bytes payload: every argument fails.
  static CommandArguments bytes_payload(std::string command);

  const std::string& command() const { return command_; }

  // The key must be present; null goes to the reader, which refuses it
  // unless its type takes null.
  template <typename T>
  Result<T, ArgumentError> required(std::string_view key) const {
    auto found = find(key);
    if (!found) return tl::make_unexpected(found.error());
    if (*found == nullptr) return tl::make_unexpected(error(key, missing_key_message(key)));
    return read<T>(key, **found);
  }

  // A missing key or null is none; any other value is read as T.
  template <typename T>
  Result<std::optional<T>, ArgumentError> optional(std::string_view key) const {
    auto found = find(key);
    if (!found) return tl::make_unexpected(found.error());
    if (*found == nullptr || (*found)->is_null()) return std::optional<T>();
    auto value = read<T>(key, **found);
    if (!value) return tl::make_unexpected(value.error());
    return std::optional<T>(std::move(*value));
  }

 private:
  CommandArguments(std::string command, json::Value payload, bool bytes)
      : command_(std::move(command)), payload_(std::move(payload)), bytes_(bytes) {}

  // The value under `key`, null when absent; refused for a bytes payload.
  Result<const json::Value*, ArgumentError> find(std::string_view key) const;
  std::string missing_key_message(std::string_view key) const;
  ArgumentError error(std::string_view key, std::string message) const;

  template <typename T>
  Result<T, ArgumentError> read(std::string_view key, const json::Value& node) const {
    T value{};
    if (auto status = read_argument(node, json::ReadContext::command_arguments(), value); !status) {
      return tl::make_unexpected(error(key, status.error().message()));
    }
    return value;
  }

  template <typename T>
  static json::Status read_argument(const json::Value& node, const json::ReadContext& ctx, T& out) {
    using json::read_value;
    return read_value(node, ctx, out);
  }
  template <typename T>
  static json::Status read_argument(const json::Value& node, const json::ReadContext& ctx, std::vector<T>& out) {
    return json::read_list(node, ctx, out, [](const json::Value& element, const json::ReadContext& c, T& item) {
      return read_argument(element, c, item);
    });
  }

  std::string command_;
  json::Value payload_;
  bool bytes_;
};

// The payload as the arguments' readers see it: every object's members in
// ascending byte order of their keys, a repeated key keeping only its last
// value (so no reader meets a key twice), arrays in their order.
json::Value normalised(json::Value value);

}  // namespace quorvel_application::dto
