/*
 * Maps each C++ argument type of a command to the name the command table shows for it. The primary
 * ArgumentKind is declared but never defined, so a type without an explicit specialization fails
 * to compile, and vectors compose their name from the element's. ChannelArgument holds only a
 * channel id; its Message parameter makes RosterProgress and RosterActivity channels distinct
 * types with distinct names, while both read the same way through read_channel.
 */
#pragma once

// The argument types a command declares, and the name of each kind as the
// command table lists it ("uuid", "list of day", "channel of RosterProgress").

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/dto/command_arguments.hpp"
#include "application/dto/elective_subject_assignment_dto.hpp"
#include "application/dto/group_member_dto.hpp"
#include "application/exporter/export_labels.hpp"
#include "application/optimizer/roster_activity.hpp"
#include "application/optimizer/roster_progress.hpp"
#include "application/roster/roster_repair.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "application/service/objectives_argument.hpp"
#include "common/json/read.hpp"
#include "common/json/value.hpp"
#include "common/uuid.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/roster_pin.hpp"
#include "domain/school/value_types.hpp"
#include "shell/channels/channel.hpp"

namespace quorvel_shell::commands {

namespace json = quorvel_common::json;

// A channel the page passes as {"__quorvelChannel": id}, over which the
// command sends `Message` records.
template <typename Message>
struct ChannelArgument {
  ChannelId id = 0;
  // Only the id is compared; Message is a tag and carries no data.
  bool operator==(const ChannelArgument&) const = default;
};

json::Status read_channel(const json::Value& node, const json::ReadContext& ctx, ChannelId& out);

// Every ChannelArgument reads through read_channel into its id, whatever its Message type.
template <typename Message>
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ChannelArgument<Message>& out) {
  return read_channel(node, ctx, out.id);
}

using ProgressChannel = ChannelArgument<quorvel_application::optimizer::RosterProgress>;
using ActivityChannel = ChannelArgument<quorvel_application::optimizer::RosterActivity>;

// The kind of an argument type in the command table. Only the types below
// are arguments; any other fails to compile.
template <typename T>
struct ArgumentKind;

// Expands to a full specialization whose name() returns the given text; it is undefined after the
// list so it does not leak to includers.
#define QUORVEL_ARGUMENT_KIND(Type, text)      \
  template <>                                  \
  struct ArgumentKind<Type> {                  \
    static std::string name() { return text; } \
  };

// std::uint64_t and UnsignedCount share the name "u64", so the table does not tell those two
// apart.
QUORVEL_ARGUMENT_KIND(quorvel_common::Uuid, "uuid")
QUORVEL_ARGUMENT_KIND(std::string, "text")
QUORVEL_ARGUMENT_KIND(bool, "bool")
QUORVEL_ARGUMENT_KIND(std::int32_t, "i32")
QUORVEL_ARGUMENT_KIND(std::uint64_t, "u64")
QUORVEL_ARGUMENT_KIND(quorvel_application::dto::UnsignedCount, "u64")
QUORVEL_ARGUMENT_KIND(double, "f64")
QUORVEL_ARGUMENT_KIND(quorvel_domain::school::DayOfWeek, "day")
QUORVEL_ARGUMENT_KIND(quorvel_domain::school::SlotKind, "SlotKind")
QUORVEL_ARGUMENT_KIND(quorvel_domain::school::TeacherSlotAvoidanceLevel, "TeacherSlotAvoidanceLevel")
QUORVEL_ARGUMENT_KIND(quorvel_domain::school::BlockPattern, "BlockPattern")
QUORVEL_ARGUMENT_KIND(quorvel_domain::school::RosterPin, "RosterPin")
QUORVEL_ARGUMENT_KIND(quorvel_application::dto::SimultaneousMemberDto, "SimultaneousMemberDto")
QUORVEL_ARGUMENT_KIND(quorvel_application::dto::FollowsMemberDto, "FollowsMemberDto")
QUORVEL_ARGUMENT_KIND(quorvel_application::dto::ElectiveSubjectAssignmentDto, "ElectiveSubjectAssignmentDto")
QUORVEL_ARGUMENT_KIND(quorvel_application::service::RosteringObjectivesArgument, "RosteringObjectives")
QUORVEL_ARGUMENT_KIND(quorvel_application::roster_edit::RosterEditCommand, "RosterEditCommand")
QUORVEL_ARGUMENT_KIND(quorvel_application::roster::RosterRepair, "RosterRepair")
QUORVEL_ARGUMENT_KIND(quorvel_application::exporter::ExportLabels, "ExportLabels")
QUORVEL_ARGUMENT_KIND(ProgressChannel, "channel of RosterProgress")
QUORVEL_ARGUMENT_KIND(ActivityChannel, "channel of RosterActivity")

#undef QUORVEL_ARGUMENT_KIND

template <typename T>
struct ArgumentKind<std::vector<T>> {
  // The name is built recursively: std::vector<std::vector<DayOfWeek>> gives "list of list of
  // day".
  static std::string name() { return "list of " + ArgumentKind<T>::name(); }
};

}  // namespace quorvel_shell::commands
