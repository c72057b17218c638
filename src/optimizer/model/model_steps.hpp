#pragma once

// The steps of build_elastic_model, each one rule of the week, separately
// callable on a model whose variables exist. Steps that add a relaxation
// append it to `relaxations`, add weight x its variable to `penalty` and,
// except for dropped sessions, weight x its upper bound to
// `max_rule_penalty`.

#include <optional>
#include <span>

#include "optimizer/model/elastic_model.hpp"

namespace quorvel_optimizer {

// Appends the relaxation with its bookkeeping.
void add_relaxation(ElasticModel& elastic, Relaxation relaxation, std::int64_t weight, std::int64_t upper_bound);

// Each pin's session must sit in its slot; a stale pin fails the build.
std::optional<RosteringSetupError> enforce_hard_pins(ElasticModel& elastic, const WeeklyRosteringArgs& args,
                                                     std::span<const RosteringPin> hard_pins);

// Each class-group requirement gets its weekly sessions, or drops some.
void relax_class_sessions(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// Each elective block gets its weekly sessions, or drops some; whenever the
// block meets, each of its subjects meets in exactly one room choice (hard).
void relax_elective_sessions(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// A teacher serves at most the duties owed in each turn (hard).
void limit_on_call_per_turn(ElasticModel& elastic, const WeeklyRosteringArgs& args);

// Each slot gets the on-call teachers it requires, or misses some.
void relax_on_call_cover(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// A teacher and a class group are in one place at a time (hard), for index
// entries that hold at least two variables.
void forbid_clashes(ElasticModel& elastic);

// A dedicated room holds one session a slot, or is booked twice.
void relax_room_double_booking(ElasticModel& elastic, const ElasticWeights& weights);

// In each slot, for every class size t, the sessions needing a generic room
// of at least t seats do not outnumber those rooms, or rooms are missing.
void relax_room_pool(ElasticModel& elastic, const ElasticWeights& weights);

// Each complementary activity gets its weekly hours (from each teacher when
// scheduled independently), or misses some.
void relax_activity_hours(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// A teacher does not work in a slot they have Blocked, or the block is lifted.
void relax_teacher_blocks(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// On each day with enough teachable slots, a teacher teaches the daily
// minimum, or falls short.
void relax_daily_minimums(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// A teacher occupies at most the weekly maximum of slots, or exceeds it.
void relax_weekly_caps(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights);

// Each pin of the school holds, or is released; a stale pin fails the build.
std::optional<RosteringSetupError> relax_pins(ElasticModel& elastic, const WeeklyRosteringArgs& args);

// The soft objectives the school's settings switch on, and the avoided slots.
void add_soft_objectives(ElasticModel& elastic, const WeeklyRosteringArgs& args);

}  // namespace quorvel_optimizer
