#pragma once

#include <compare>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

namespace assignment_member {

// The weekly requirement of a class group for a subject.
struct Requirement {
  Uuid class_group_id;
  Uuid subject_id;

  static constexpr std::string_view kTag = "requirement";
  static constexpr std::string_view kRecordName = "Requirement";
  static void fields(auto& self, auto& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("subjectId", self.subject_id);
  }
  bool operator==(const Requirement&) const = default;
  auto operator<=>(const Requirement&) const = default;
};

struct ElectiveBlock {
  Uuid block_id;

  static constexpr std::string_view kTag = "electiveBlock";
  static constexpr std::string_view kRecordName = "ElectiveBlock";
  static void fields(auto& self, auto& f) { f.required("blockId", self.block_id); }
  bool operator==(const ElectiveBlock&) const = default;
  auto operator<=>(const ElectiveBlock&) const = default;
};

}  // namespace assignment_member

// A reference to an assignment: the weekly requirement of a class group for a
// subject, or an elective block. Simultaneous and follows groups name their
// members this way; the member types share the shape and differ in the name
// (Tag::kName) their reading errors give.
template <typename Tag>
struct AssignmentMember : json::TaggedUnion<assignment_member::Requirement, assignment_member::ElectiveBlock> {
  using tag_type = Tag;
  using Base = json::TaggedUnion<assignment_member::Requirement, assignment_member::ElectiveBlock>;
  using Base::Base;
  using Requirement = assignment_member::Requirement;
  using ElectiveBlock = assignment_member::ElectiveBlock;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = Tag::kName};

  static AssignmentMember requirement(Uuid class_group_id, Uuid subject_id) {
    return Requirement{class_group_id, subject_id};
  }
  static AssignmentMember elective_block(Uuid block_id) { return ElectiveBlock{block_id}; }
  bool is_requirement() const { return this->template holds<Requirement>(); }
  // The same assignment under another member type.
  template <typename OtherTag>
  static AssignmentMember from(const AssignmentMember<OtherTag>& other) {
    AssignmentMember member;
    member.variant = other.variant;
    return member;
  }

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
QUORVEL_DECLARE_RECORD_JSON(SimultaneousMember)
QUORVEL_DECLARE_RECORD_JSON(FollowsMember)

}  // namespace quorvel_domain::school
