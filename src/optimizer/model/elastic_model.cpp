/*
 * Assembles the elastic week model. build_elastic_model creates the placement variables and then
 * runs each constraint and relaxation step in a fixed sequence against one shared ElasticModel. It
 * returns early with the error when building the variables or either pin step fails. Relaxation
 * steps report through add_relaxation, which updates the weighted penalty, max_rule_penalty and
 * the relaxation list together, so those three stay consistent. avoidance_watches leaves the model
 * alone and only collects literals from a slot index.
 */
#include "optimizer/model/elastic_model.hpp"

#include "optimizer/model/block_patterns.hpp"
#include "optimizer/model/group_constraints.hpp"
#include "optimizer/model/model_steps.hpp"
#include "optimizer/model/soft_objectives.hpp"

namespace quorvel_optimizer {

using quorvel_common::make_unexpected;

void add_relaxation(ElasticModel& elastic, Relaxation relaxation, std::int64_t weight, std::int64_t upper_bound) {
  // Every relaxation adds exactly one term, weight times its variable, to the penalty.
  elastic.penalty += LinearExpr(relaxation.variable()) * weight;
  // Dropped sessions are what the rule penalty is compared against.
  if (!std::holds_alternative<Relaxation::Sessions>(relaxation.variant)) {
    // The callers shown pass the relaxation variable's upper bound, so weight times upper_bound is
    // the most it can cost: an on-call slot needing 2 at weight 25000 adds 50000.
    elastic.max_rule_penalty += weight * upper_bound;
  }
  // Relaxations are appended in call order, which is why their order follows the build sequence.
  elastic.relaxations.push_back(std::move(relaxation));
}

// All soft terms write into elastic.preferences; the three switchable objectives follow their
// flags, while avoided slots are discouraged whenever soft objectives are added at all.
void add_soft_objectives(ElasticModel& elastic, const WeeklyRosteringArgs& args) {
  const auto& objectives = args.objectives;
  if (objectives.compact_teacher_days.enabled) {
    compact_teacher_days(elastic.model, args, elastic.variables, compact_days_weight, elastic.preferences);
  }
  if (objectives.compact_group_days.enabled) {
    compact_group_days(elastic.model, args, elastic.variables, compact_days_weight, elastic.preferences);
  }
  if (objectives.balance_teacher_load.enabled) {
    balance_teacher_daily_load(elastic.model, args, elastic.variables, daily_load_weight, elastic.preferences);
  }
  discourage_teacher_avoided_slots(args, elastic.variables, elastic.preferences);
}

quorvel_common::Result<ElasticModel, RosteringSetupError> build_elastic_model(const WeeklyRosteringArgs& args,
                                                                              bool include_soft,
                                                                              std::span<const RosteringPin> hard_pins,
                                                                              RoomChoiceReading reading) {
  ElasticModel elastic;
  auto variables = build_variables(elastic.model, args, reading);
  // A failure in building the variables is passed on unchanged, before any constraint is added.
  if (!variables) return make_unexpected(std::move(variables.error()));
  elastic.variables = std::move(*variables);
  // Hard pins are checked as soon as the variables exist; a pin whose session is gone aborts the
  // whole build with its error.
  if (auto stale = enforce_hard_pins(elastic, args, hard_pins)) return make_unexpected(std::move(*stale));

  // The weights are computed once and shared by every relaxation step below.
  const ElasticWeights weights = ElasticWeights::of(args.objectives.solver_balance);
  relax_class_sessions(elastic, args, weights);
  // The gap days a pattern asks for are a soft term: a model without the soft
  // objectives needs none (as first written, every model had them).
  const std::int64_t shape_weight =
      include_soft || reading == RoomChoiceReading::WrittenOut ? weights.shape_preferences : 0;
  apply_block_pattern_constraints(elastic.model, args, elastic.variables, shape_weight, elastic.preferences, reading);
  apply_elective_session_per_day_constraint(elastic.model, args, elastic.variables, shape_weight,
                                            elastic.preferences, reading);
  relax_elective_sessions(elastic, args, weights);
  apply_simultaneous_group_constraints(elastic.model, args, elastic.variables);
  apply_follows_group_constraints(elastic.model, args, elastic.variables);
  // The per-turn on-call cap is added before cover is relaxed; each uses the same duty variables
  // independently.
  limit_on_call_per_turn(elastic, args);
  relax_on_call_cover(elastic, args, weights);
  forbid_clashes(elastic);
  relax_room_double_booking(elastic, weights);
  relax_room_pool(elastic, weights);
  relax_activity_hours(elastic, args, weights);
  relax_teacher_blocks(elastic, args, weights);
  relax_daily_minimums(elastic, args, weights);
  relax_weekly_caps(elastic, args, weights);
  // School pins come after every other relaxation step; a stale one discards the partly built
  // model.
  if (auto stale = relax_pins(elastic, args)) return make_unexpected(std::move(*stale));
  // Soft objectives are added last, so they only read variables that every earlier step has
  // already created.
  if (include_soft) add_soft_objectives(elastic, args);
  return elastic;
}

// The watch list is built from the slot index only and adds nothing to any model.
std::vector<AvoidanceWatch> avoidance_watches(const WeeklyRosteringArgs& args, const SlotIndex& slot_index) {
  std::vector<AvoidanceWatch> watches;
  for (const auto& avoidance : args.teacher_slot_avoidances) {
    // Blocked avoidances are skipped here, so only Soft and Strong ones are watched.
    if (avoidance.level == quorvel_domain::school::TeacherSlotAvoidanceLevel::Blocked) continue;
    const auto found = slot_index.by_teacher.find({avoidance.slot, avoidance.teacher_id});
    // An avoidance whose (slot, teacher) pair has no entry in the index yields no watch, so there
    // can be fewer watches than avoidances.
    if (found != slot_index.by_teacher.end()) watches.push_back({found->second});
  }
  return watches;
}

}  // namespace quorvel_optimizer
