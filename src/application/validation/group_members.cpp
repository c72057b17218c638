/*
 * Maps a simultaneous or follows group member onto the input it names: an elective block member is
 * looked up by block id, and a requirement member by its class group and then by subject within
 * that group.
 */
#include "application/validation/group_members.hpp"

#include <algorithm>

namespace quorvel_application::validation {

using namespace rostering;

std::optional<ResolvedMember> resolve_member(const WeeklyRosteringArgs& args, const MemberVariant& member) {
  if (const auto* block_member = std::get_if<member::ElectiveBlock>(&member)) {
    auto block = std::find_if(args.elective_blocks.begin(), args.elective_blocks.end(),
                              [&](const RosteringElectiveBlock& b) { return b.id == block_member->block_id; });
    if (block == args.elective_blocks.end()) return std::nullopt;
    // The result holds pointers into args, so it is valid only while args is alive and its vectors
    // stay unchanged.
    return ResolvedMember{nullptr, &*block};
  }
  // A member that is not an elective block must hold the requirement alternative, so std::get
  // cannot fail here.
  const auto& requirement_member = std::get<member::Requirement>(member);
  auto group = std::find_if(args.class_groups.begin(), args.class_groups.end(),
                            [&](const RosteringClassGroup& g) { return g.id == requirement_member.class_group_id; });
  if (group == args.class_groups.end()) return std::nullopt;
  const auto& requirements = group->weekly_subject_requirements;
  auto requirement = std::find_if(
      requirements.begin(), requirements.end(),
      [&](const RosteringWeeklySubjectRequirement& r) { return r.subject_id == requirement_member.subject_id; });
  if (requirement == requirements.end()) return std::nullopt;
  return ResolvedMember{&*requirement, nullptr};
}

}  // namespace quorvel_application::validation
