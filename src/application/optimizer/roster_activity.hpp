#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "application/roster/roster_repair.hpp"
#include "common/json/tagged_union.hpp"

namespace quorvel_application::optimizer {

using quorvel_application::roster::RosterRepair;
using quorvel_common::json::TaggedUnion;

// What a solve has proved about the school from CP-SAT's best bound. Ordered
// by strength: once sessions must drop, a rule bending is no news.
enum class RosterProof : std::uint8_t {
  // At least one requirement must be relaxed.
  RuleMustBend,
  // Bending every rule other than the weekly sessions cannot suffice: some
  // session must be dropped.
  SessionMustDrop,
};

// The variants of a RosterActivity (see there).
namespace activity {

// The first five belong to the record and its JSON form only: no solve
// produces them.
struct PlanProposed {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  bool operator==(const PlanProposed&) const = default;
};
struct ConflictFound {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  bool operator==(const ConflictFound&) const = default;
};
struct PatternCut {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  std::uint32_t pin_count = 0;
  std::vector<std::uint8_t> days;
  std::vector<std::string> items;
  bool operator==(const PatternCut&) const = default;
};
struct PinnedTimedOut {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  bool operator==(const PinnedTimedOut&) const = default;
};
struct PlansExhausted {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  bool proof = false;
  bool operator==(const PlansExhausted&) const = default;
};

// The run ended with a roster that needs no repair.
struct RosterFound {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  bool operator==(const RosterFound&) const = default;
};
struct RepairSuggested {
  double elapsed_secs = 0.0;
  RosterRepair repair;
  bool operator==(const RepairSuggested&) const = default;
};
struct ProofFound {
  double elapsed_secs = 0.0;
  RosterProof proof = RosterProof::RuleMustBend;
  bool operator==(const ProofFound&) const = default;
};
// How much of each family of requirements a solution keeps: for each family
// the requirements met (or kept) and the total.
struct ElasticSnapshot {
  double elapsed_secs = 0.0;
  std::uint32_t sessions_placed = 0;
  std::uint32_t sessions_total = 0;
  std::uint32_t teacher_blocks_kept = 0;
  std::uint32_t teacher_blocks_total = 0;
  std::uint32_t avoidances_kept = 0;
  std::uint32_t avoidances_total = 0;
  std::uint32_t weekly_cap_met = 0;
  std::uint32_t weekly_cap_total = 0;
  std::uint32_t daily_minimum_met = 0;
  std::uint32_t daily_minimum_total = 0;
  std::uint32_t on_call_covered = 0;
  std::uint32_t on_call_total = 0;
  std::uint32_t activity_hours_met = 0;
  std::uint32_t activity_hours_total = 0;
  std::uint32_t room_slots_ok = 0;
  std::uint32_t room_slots_total = 0;
  std::uint32_t pins_kept = 0;
  std::uint32_t pins_total = 0;
  bool operator==(const ElasticSnapshot&) const = default;
};

}  // namespace activity

// The optimizer's activity messages of a run, beside the progress of every
// solution: snapshots of what the current solution keeps, the repairs it
// suggests, proofs, and the end of a run that needs no repair. JSON tags (in
// variant order): "planProposed", "conflictFound", "patternCut",
// "pinnedTimedOut", "plansExhausted", "rosterFound", "repairSuggested",
// "proofFound", "elasticSnapshot".
struct RosterActivity
    : TaggedUnion<activity::PlanProposed, activity::ConflictFound, activity::PatternCut, activity::PinnedTimedOut,
                  activity::PlansExhausted, activity::RosterFound, activity::RepairSuggested, activity::ProofFound,
                  activity::ElasticSnapshot> {
  using TaggedUnion::TaggedUnion;
  using PlanProposed = activity::PlanProposed;
  using ConflictFound = activity::ConflictFound;
  using PatternCut = activity::PatternCut;
  using PinnedTimedOut = activity::PinnedTimedOut;
  using PlansExhausted = activity::PlansExhausted;
  using RosterFound = activity::RosterFound;
  using RepairSuggested = activity::RepairSuggested;
  using ProofFound = activity::ProofFound;
  using ElasticSnapshot = activity::ElasticSnapshot;

  bool operator==(const RosterActivity&) const = default;
};

}  // namespace quorvel_application::optimizer
