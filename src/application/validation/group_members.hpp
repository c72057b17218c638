#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "application/rostering/weekly_rostering_args.hpp"

namespace quorvel_application::validation {

using rostering::BlockPattern;
using rostering::RosteringElectiveBlock;
using rostering::RosteringWeeklySubjectRequirement;

// What a simultaneous or follows group member designates in the input.
struct ResolvedMember {
  const RosteringWeeklySubjectRequirement* requirement = nullptr;  // or
  const RosteringElectiveBlock* block = nullptr;

  std::int32_t weekly_slots_required() const {
    return requirement ? requirement->weekly_slots_required : block->weekly_slots_required;
  }
  const BlockPattern& block_pattern() const { return requirement ? requirement->block_pattern : block->block_pattern; }
};

using MemberVariant = std::variant<rostering::member::Requirement, rostering::member::ElectiveBlock>;

// The first class group with the member's id and its first requirement of
// the subject, or the first elective block with the id; nothing when either
// is missing (members that resolve to nothing are skipped by every check).
std::optional<ResolvedMember> resolve_member(const rostering::WeeklyRosteringArgs& args, const MemberVariant& member);

}  // namespace quorvel_application::validation
