#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "application/roster/roster_repair.hpp"
#include "common/json/fields.hpp"
#include "common/json/tagged_union.hpp"

namespace quorvel_application::optimizer {

namespace json = quorvel_common::json;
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
inline constexpr std::array<std::string_view, 2> kRosterProofNames = {"ruleMustBend", "sessionMustDrop"};

// The variants of a RosterActivity (see there).
namespace activity {

// The first five belong to the record and its JSON form only: no solve
// produces them.
struct PlanProposed {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;

  static constexpr std::string_view kTag = "planProposed";
  static constexpr std::string_view kRecordName = "PlanProposed";
  static void fields(auto& self, auto& f) {
    f.required("iteration", self.iteration);
    f.required("elapsedSecs", self.elapsed_secs);
  }
  bool operator==(const PlanProposed&) const = default;
};
struct ConflictFound {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;

  static constexpr std::string_view kTag = "conflictFound";
  static constexpr std::string_view kRecordName = "ConflictFound";
  static void fields(auto& self, auto& f) {
    f.required("iteration", self.iteration);
    f.required("elapsedSecs", self.elapsed_secs);
  }
  bool operator==(const ConflictFound&) const = default;
};
struct PatternCut {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  std::uint32_t pin_count = 0;
  std::vector<std::uint8_t> days;
  std::vector<std::string> items;

  static constexpr std::string_view kTag = "patternCut";
  static constexpr std::string_view kRecordName = "PatternCut";
  static void fields(auto& self, auto& f) {
    f.required("iteration", self.iteration);
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("pinCount", self.pin_count);
    f.required("days", self.days);
    f.required("items", self.items);
  }
  bool operator==(const PatternCut&) const = default;
};
struct PinnedTimedOut {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;

  static constexpr std::string_view kTag = "pinnedTimedOut";
  static constexpr std::string_view kRecordName = "PinnedTimedOut";
  static void fields(auto& self, auto& f) {
    f.required("iteration", self.iteration);
    f.required("elapsedSecs", self.elapsed_secs);
  }
  bool operator==(const PinnedTimedOut&) const = default;
};
struct PlansExhausted {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;
  bool proof = false;

  static constexpr std::string_view kTag = "plansExhausted";
  static constexpr std::string_view kRecordName = "PlansExhausted";
  static void fields(auto& self, auto& f) {
    f.required("iteration", self.iteration);
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("proof", self.proof);
  }
  bool operator==(const PlansExhausted&) const = default;
};

// The run ended with a roster that needs no repair.
struct RosterFound {
  std::uint32_t iteration = 0;
  double elapsed_secs = 0.0;

  static constexpr std::string_view kTag = "rosterFound";
  static constexpr std::string_view kRecordName = "RosterFound";
  static void fields(auto& self, auto& f) {
    f.required("iteration", self.iteration);
    f.required("elapsedSecs", self.elapsed_secs);
  }
  bool operator==(const RosterFound&) const = default;
};
struct RepairSuggested {
  double elapsed_secs = 0.0;
  RosterRepair repair;

  static constexpr std::string_view kTag = "repairSuggested";
  static constexpr std::string_view kRecordName = "RepairSuggested";
  static void fields(auto& self, auto& f) {
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("repair", self.repair);
  }
  bool operator==(const RepairSuggested&) const = default;
};
struct ProofFound {
  double elapsed_secs = 0.0;
  RosterProof proof = RosterProof::RuleMustBend;

  static constexpr std::string_view kTag = "proofFound";
  static constexpr std::string_view kRecordName = "ProofFound";
  static void fields(auto& self, auto& f) {
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("proof", self.proof);
  }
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

  static constexpr std::string_view kTag = "elasticSnapshot";
  static constexpr std::string_view kRecordName = "ElasticSnapshot";
  static void fields(auto& self, auto& f) {
    f.required("elapsedSecs", self.elapsed_secs);
    f.required("sessionsPlaced", self.sessions_placed);
    f.required("sessionsTotal", self.sessions_total);
    f.required("teacherBlocksKept", self.teacher_blocks_kept);
    f.required("teacherBlocksTotal", self.teacher_blocks_total);
    f.required("avoidancesKept", self.avoidances_kept);
    f.required("avoidancesTotal", self.avoidances_total);
    f.required("weeklyCapMet", self.weekly_cap_met);
    f.required("weeklyCapTotal", self.weekly_cap_total);
    f.required("dailyMinimumMet", self.daily_minimum_met);
    f.required("dailyMinimumTotal", self.daily_minimum_total);
    f.required("onCallCovered", self.on_call_covered);
    f.required("onCallTotal", self.on_call_total);
    f.required("activityHoursMet", self.activity_hours_met);
    f.required("activityHoursTotal", self.activity_hours_total);
    f.required("roomSlotsOk", self.room_slots_ok);
    f.required("roomSlotsTotal", self.room_slots_total);
    f.required("pinsKept", self.pins_kept);
    f.required("pinsTotal", self.pins_total);
  }
  bool operator==(const ElasticSnapshot&) const = default;
};

}  // namespace activity

// The optimizer's activity messages of a run, beside the progress of every
// solution: snapshots of what the current solution keeps, the repairs it
// suggests, proofs, and the end of a run that needs no repair. JSON tags (in
// variant order): "planProposed", "conflictFound", "patternCut",
// "pinnedTimedOut", "plansExhausted", "rosterFound", "repairSuggested",
// "proofFound", "elasticSnapshot".
struct RosterActivity : TaggedUnion<activity::PlanProposed, activity::ConflictFound, activity::PatternCut,
                                    activity::PinnedTimedOut, activity::PlansExhausted, activity::RosterFound,
                                    activity::RepairSuggested, activity::ProofFound, activity::ElasticSnapshot> {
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
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "RosterActivity"};

  bool operator==(const RosterActivity&) const = default;
};

// JSON (the "onActivity" channel's message): {"kind": tag, then the
// variant's keys in declaration order}, a figure that is not finite as null;
// a proof is "ruleMustBend" or "sessionMustDrop".
void write_json(json::Writer& out, RosterProof proof);
nlohmann::json to_json_value(RosterProof proof);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterProof& out);
QUORVEL_DECLARE_RECORD_JSON(RosterActivity)

}  // namespace quorvel_application::optimizer
