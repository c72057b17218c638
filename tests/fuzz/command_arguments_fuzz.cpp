// The arguments of a command as the interface sends them: every reader runs
// on the value under "arg". A value that reads is written back and must read
// again as the same value, since the interface sends back what it was given.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "application/dto/command_arguments.hpp"
#include "application/dto/elective_subject_assignment_dto.hpp"
#include "application/dto/group_member_dto.hpp"
#include "application/roster/roster_repair.hpp"
#include "common/uuid.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/roster_pin.hpp"
#include "domain/school/value_types.hpp"
#include "fuzz/fuzz_support.hpp"

namespace dto = quorvel_application::dto;
namespace school = quorvel_domain::school;
using quorvel_fuzz::require;

namespace {

// Writes one item: a Uuid as its string form, any other type through the write_json found for it
// by argument-dependent lookup.
template <typename T>
void write_item(quorvel_common::json::Writer& out, const T& value) {
  if constexpr (std::is_same_v<T, quorvel_common::Uuid>) {
    out.string(value.to_string());
  } else {
    write_json(out, value);
  }
}

// Reads "arg" as T (and as an optional T); a record that reads is written
// and read back.
template <typename T, bool kWriteBack = true>
void read_and_write_back(const dto::CommandArguments& args) {
  // required yields the value or an error; optional yields an optional value or an error, so the
  // two must agree on every input.
  auto value = args.required<T>("arg");
  auto optional = args.optional<T>("arg");
  if (value) {
    require(optional.has_value() && optional->has_value() && **optional == *value,
            "an optional argument reads otherwise than a required one");
  } else {
    // Missing or null: none; otherwise the same refusal.
    const std::string& message = value.error().message;
    // Only a missing key or a null value may let the optional read succeed with no value; the
    // cases are told apart by the required read's message.
    const bool missing_or_null =
        message.ends_with("missing required key arg") || message.starts_with("invalid type: null,");
    // Any other failure must come back from the optional read as the very same error.
    require(optional ? !optional->has_value() && missing_or_null : optional.error() == value.error(),
            "an optional argument fails otherwise than a required one");
    // The full error text names the command passed to parse and the key.
    require(value.error().text().starts_with("invalid args `arg` for command `fuzz`: "), "a malformed argument error");
    return;
  }
  // Types passed with kWriteBack false are only read, not written back.
  if constexpr (kWriteBack) {
    std::string text = "{\"arg\":";
    quorvel_common::json::Writer out(text);
    // Containers other than std::string are written as a JSON array of their items, so a vector of
    // Uuid becomes an array of id strings.
    if constexpr (requires { value->begin(); } && !std::is_same_v<T, std::string>) {
      out.begin_array();
      for (const auto& item : *value) write_item(out, item);
      out.end_array();
    } else {
      write_item(out, *value);
    }
    text += "}";
    // The written text wraps the value under "arg" again, so it goes through the same parse and
    // read path as the fuzz input.
    auto again = dto::CommandArguments::parse("fuzz", text);
    require(again.has_value(), "a written argument does not parse");
    auto reread = again->required<T>("arg");
    require(reread.has_value(), "a written argument does not read back");
    require(*reread == *value, "a written argument reads back as another value");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto args = dto::CommandArguments::parse("fuzz", quorvel_fuzz::text_of(data, size));
  // Input that is not a valid argument object is dropped before any reader runs.
  if (!args) return 0;
  // Every reader runs on the same parsed arguments, and each must behave the same through required
  // and optional.
  read_and_write_back<quorvel_common::Uuid>(*args);
  read_and_write_back<std::string, false>(*args);
  read_and_write_back<std::int32_t, false>(*args);
  read_and_write_back<std::uint64_t, false>(*args);
  read_and_write_back<dto::UnsignedCount, false>(*args);
  read_and_write_back<double, false>(*args);
  read_and_write_back<bool, false>(*args);
  read_and_write_back<school::DayOfWeek>(*args);
  read_and_write_back<school::SlotKind>(*args);
  read_and_write_back<school::TeacherSlotAvoidanceLevel>(*args);
  read_and_write_back<school::BlockPattern>(*args);
  read_and_write_back<school::RosterPin>(*args);
  read_and_write_back<quorvel_application::roster::RosterRepair>(*args);
  read_and_write_back<dto::FollowsMemberDto>(*args);
  read_and_write_back<dto::ElectiveSubjectAssignmentDto>(*args);
  read_and_write_back<std::vector<quorvel_common::Uuid>>(*args);
  read_and_write_back<std::vector<school::DayOfWeek>>(*args);
  read_and_write_back<std::vector<school::RosterPin>>(*args);
  read_and_write_back<std::vector<dto::SimultaneousMemberDto>>(*args);
  read_and_write_back<std::vector<dto::ElectiveSubjectAssignmentDto>>(*args);
  return 0;
}
