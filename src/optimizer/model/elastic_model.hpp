#pragma once

// The whole school week as one CP-SAT model in which every bendable
// requirement carries a weighted relaxation and only the physical rules are
// hard: one session per teacher and per class group and slot, each teacher's
// on-call limit per turn, elective blocks wired to their subjects, the pins
// the caller declares hard, and the weekly shapes and group rules. The
// caller chooses the objective; the model only offers `penalty` (the
// weighted relaxations) and `preferences` (the soft terms).

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "optimizer/model/elastic_weights.hpp"
#include "optimizer/model/relaxation.hpp"
#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

using kelvane::builder::CpModelBuilder;
using kelvane::builder::LinearExpr;
using quorvel_application::rostering::RosteringElectiveBlock;

struct ElasticModel {
  CpModelBuilder model;
  Variables variables;
  // In build order (see build_elastic_model); the order among relaxations
  // that come from the occupancy index or a day map is unspecified.
  std::vector<Relaxation> relaxations;
  // Sum of weight x variable over all relaxations, one term each.
  LinearExpr penalty;
  LinearExpr preferences;
  // The most that every relaxation except dropped sessions can add to the
  // penalty together: a best bound above it proves that sessions must drop.
  std::int64_t max_rule_penalty = 0;
};

// The literals with which one teacher can occupy one slot they avoid (Soft or
// Strong). A watch is kept in a solution when none of them is true. Watches
// add nothing to the model.
struct AvoidanceWatch {
  std::vector<BoolVar> literals;
  bool operator==(const AvoidanceWatch&) const = default;
};

// Builds the week model in these steps, in this order (which fixes the order
// of relaxations and constraints): placement variables; hard pins; dropped
// class sessions; weekly shapes; dropped elective sessions and the subject
// wiring of elective blocks; simultaneous and follows groups; on-call limits
// per turn; on-call cover; teacher and class-group clashes; room double
// booking; the generic room pool; activity hours; teacher blocked slots;
// daily minimums; weekly caps; school pins; with `include_soft`, the soft
// objectives (the gap days of the weekly shapes among them). A hard pin or a school pin whose session no longer exists in
// its slot fails with StalePin.
// `reading` is only for proving the model's forms equal.
quorvel_common::Result<ElasticModel, RosteringSetupError> build_elastic_model(
    const WeeklyRosteringArgs& args, bool include_soft, std::span<const RosteringPin> hard_pins,
    RoomChoiceReading reading = RoomChoiceReading::Presence);

// At least 1 exactly when the pinned session sits in the pinned slot (any of
// its room choices); nothing when no variable matches.
std::optional<LinearExpr> pin_target_expr(std::span<const RosteringElectiveBlock> elective_blocks,
                                          const Variables& variables, const RosteringPin& pin);

// One watch per Soft or Strong avoidance whose teacher can be in its slot,
// in the order of the avoidances.
std::vector<AvoidanceWatch> avoidance_watches(const WeeklyRosteringArgs& args, const SlotIndex& slot_index);

}  // namespace quorvel_optimizer
