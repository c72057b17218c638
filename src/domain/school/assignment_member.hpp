#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/uuid.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

// A reference to an assignment: the weekly requirement of a class group for a
// subject, or an elective block. Simultaneous and follows groups name their
// members this way; the two member types share the shape and differ in name.
template <typename Tag>
struct AssignmentMember {
  using tag_type = Tag;
  enum class Kind : std::uint8_t { Requirement, ElectiveBlock };

  Kind kind = Kind::Requirement;
  Uuid class_group_id;  // Requirement only
  Uuid subject_id;      // Requirement only
  Uuid block_id;        // ElectiveBlock only

  static AssignmentMember requirement(Uuid class_group_id, Uuid subject_id) {
    return {Kind::Requirement, class_group_id, subject_id, Uuid()};
  }
  static AssignmentMember elective_block(Uuid block_id) {
    return {Kind::ElectiveBlock, Uuid(), Uuid(), block_id};
  }
  bool is_requirement() const { return kind == Kind::Requirement; }

  bool operator==(const AssignmentMember&) const = default;
  auto operator<=>(const AssignmentMember&) const = default;
};

struct SimultaneousMemberTag {
  static constexpr std::string_view kName = "SimultaneousMember";
};
struct FollowsMemberTag {
  static constexpr std::string_view kName = "FollowsMember";
};

using SimultaneousMember = AssignmentMember<SimultaneousMemberTag>;
using FollowsMember = AssignmentMember<FollowsMemberTag>;

// JSON: {"kind":"requirement","classGroupId":..,"subjectId":..} or
// {"kind":"electiveBlock","blockId":..}.
void write_json(json::Writer& out, const SimultaneousMember& member);
void write_json(json::Writer& out, const FollowsMember& member);
nlohmann::json to_json_value(const SimultaneousMember& member);
nlohmann::json to_json_value(const FollowsMember& member);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SimultaneousMember& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, FollowsMember& out);

}  // namespace quorvel_domain::school
