#pragma once

// The preferences of a good timetable, each adding weighted terms to the
// model's `preferences` expression: compact days for teachers and class
// groups, an even daily load per teacher, and teachers kept out of the slots
// they would rather avoid. The weights are fixed; the solver balance does not
// scale them.

#include <cstdint>
#include <span>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

inline constexpr std::int64_t compact_days_weight = 750;
inline constexpr std::int64_t daily_load_weight = 775;
inline constexpr std::int64_t soft_avoidance_weight = 300;
inline constexpr std::int64_t strong_avoidance_weight = 2000;

// Free slots inside each teacher's day, `weight` each.
void compact_teacher_days(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                          std::int64_t weight, LinearExpr& preferences);

// Free slots inside each class group's day, `weight` each.
void compact_group_days(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                        std::int64_t weight, LinearExpr& preferences);

// The gap encoding of one window of at least three slots, linear in its
// length: started s(k) (busy at or before k), continuing e(k) (busy at or
// after k) and gap g(k) for each interior slot, g(k) >= s(k) + e(k) -
// occupancy(k) - 1, each gap costing `weight`. 3n - 2 literals and 5n - 4
// constraints for n slots.
void compact_intraday_gaps(CpModelBuilder& model, std::span<const LinearExpr> occupancies, std::int64_t weight,
                           LinearExpr& preferences);

// Per teacher with lessons possible on two days or more, a peak load L at
// least the teacher's busy literals of every day; `weight` x L.
void balance_teacher_daily_load(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                                std::int64_t weight, LinearExpr& preferences);

// Every literal that puts a teacher in a slot they avoid (Soft or Strong;
// Blocked is a relaxable requirement instead) costs its level's weight.
void discourage_teacher_avoided_slots(const WeeklyRosteringArgs& args, const Variables& variables,
                                      LinearExpr& preferences);

}  // namespace quorvel_optimizer
