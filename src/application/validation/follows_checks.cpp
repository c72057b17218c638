/*
 * Holds two checks on follows groups, each of which pairs a before member with an after member.
 * SimultaneousFollowsConflict joins simultaneous groups into disjoint clusters through shared
 * members and flags a follows group whose two ends fall in one cluster. FollowsCombinedLength uses
 * follows_member_run_span to find each end's shortest and longest run. It flags a pair whose
 * combined runs exceed the most class slots any day holds.
 */
#include "application/validation/follows_checks.hpp"

#include <algorithm>
#include <set>
#include <tuple>

namespace quorvel_application::validation {

using namespace rostering;

namespace {

// A member's identity from its ids alone, without looking it up: the kind,
// then the class group and subject, or the block.
using MemberKey = std::tuple<std::size_t, Uuid, Uuid>;

MemberKey key_of(const MemberVariant& member) {
  if (const auto* requirement = std::get_if<member::Requirement>(&member)) {
    // The variant index in the key keeps a requirement and an elective block with equal ids apart.
    return {member.index(), requirement->class_group_id, requirement->subject_id};
  }
  // Blocks fill the third field with a default Uuid, so only the block id tells two blocks apart.
  return {member.index(), std::get<member::ElectiveBlock>(member).block_id, Uuid()};
}

// Members linked through simultaneous groups that share members; no two
// clusters share a key.
std::vector<std::set<MemberKey>> simultaneous_clusters(const WeeklyRosteringArgs& args) {
  std::vector<std::set<MemberKey>> clusters;
  for (const RosteringSimultaneousGroup& group : args.simultaneous_groups) {
    std::set<MemberKey> merged;
    for (const RosteringSimultaneousMember& m : group.members) merged.insert(key_of(m.variant));
    std::vector<std::set<MemberKey>> apart;
    for (std::set<MemberKey>& cluster : clusters) {
      // A group that touches any existing cluster absorbs it, and clusters it does not touch are
      // kept. E.g. groups {A, B}, {C, D}, {B, C} give two clusters, then a single one holding A,
      // B, C and D.
      if (std::any_of(cluster.begin(), cluster.end(), [&](const MemberKey& k) { return merged.contains(k); })) {
        merged.insert(cluster.begin(), cluster.end());
      } else {
        apart.push_back(std::move(cluster));
      }
    }
    apart.push_back(std::move(merged));
    clusters = std::move(apart);
  }
  return clusters;
}

}  // namespace

std::vector<ValidationIssue> SimultaneousFollowsConflict::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  // Without both kinds of group no conflict is possible, so the clustering is skipped.
  if (args.follows_groups.empty() || args.simultaneous_groups.empty()) return {};
  const auto clusters = simultaneous_clusters(args);
  std::vector<ValidationIssue> issues;
  for (const RosteringFollowsGroup& group : args.follows_groups) {
    const MemberKey before = key_of(group.before.variant);
    const MemberKey after = key_of(group.after.variant);
    if (std::any_of(clusters.begin(), clusters.end(), [&](const std::set<MemberKey>& cluster) {
          return cluster.contains(before) && cluster.contains(after);
        })) {
      issues.push_back(ValidationIssue("VALIDATION_FOLLOWS_SIMULTANEOUS_CONFLICT", group.id));
    }
  }
  return issues;
}

std::optional<std::pair<std::int32_t, std::int32_t>> follows_member_run_span(const WeeklyRosteringArgs& args,
                                                                             const MemberVariant& member) {
  const auto resolved = resolve_member(args, member);
  // Unresolved members and members with no weekly lessons have no span, and FollowsCombinedLength
  // skips their pairs.
  if (!resolved || resolved->weekly_slots_required() < 1) return std::nullopt;
  const BlockPattern& pattern = resolved->block_pattern();
  // A spread pattern is treated as runs of exactly one slot.
  if (pattern.is_spread()) return std::pair(1, 1);
  if (pattern.blocks().empty()) return std::nullopt;
  const auto [shortest, longest] = std::minmax_element(pattern.blocks().begin(), pattern.blocks().end());
  return std::pair<std::int32_t, std::int32_t>(*shortest, *longest);
}

std::vector<ValidationIssue> FollowsCombinedLength::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::int32_t available = 0;
  // The longest day bounds any run, so available is the largest per-day class-slot count.
  for (const auto& [day, count] : class_slots_by_day(args.slots)) available = std::max(available, count32::of(count));

  std::vector<ValidationIssue> issues;
  for (const RosteringFollowsGroup& group : args.follows_groups) {
    const auto before = follows_member_run_span(args, group.before.variant);
    const auto after = follows_member_run_span(args, group.after.variant);
    if (!before || !after) continue;
    const std::int32_t weekly_before = resolve_member(args, group.before.variant)->weekly_slots_required();
    const std::int32_t weekly_after = resolve_member(args, group.after.variant)->weekly_slots_required();
    // The member with more lessons repeats its shortest run after or before
    // the other's longest.
    const std::int32_t combined = weekly_before > weekly_after ? count32::add(before->first, after->second)
                                                               : count32::add(before->second, after->first);
    // On equal weekly counts the second branch above applies. E.g. before blocks {1, 2} and after
    // {3}, both with 3 weekly lessons, give 2 + 3 = 5, an issue when no day has more than 4 class
    // slots.
    if (combined > available) {
      issues.push_back(ValidationIssue("VALIDATION_FOLLOWS_LENGTH_EXCEEDS_DAY", group.id)
                           .count("combined", combined)
                           .count("available", available));
    }
  }
  return issues;
}

}  // namespace quorvel_application::validation
