#pragma once

// Read-only views of the week and its variables that several steps of the
// model share.

#include <span>
#include <vector>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

// The distinct days that have a class slot, ascending.
std::vector<DayNumber> class_days(std::span<const RosteringSlot> slots);

// Each day's class slots by start time (equal starts keep the input's
// order). Days without a class slot have no entry.
DayMap<std::vector<RosteringSlot>> ordered_class_slots_by_day(const WeeklyRosteringArgs& args);

// The variables of one requirement grouped by slot, all room choices of a
// slot together, in creation order.
SlotMap<std::vector<BoolVar>> subject_occupancy_by_slot(std::span<const ClassSessionVariable> class_sessions,
                                                        const Uuid& class_group_id, const Uuid& subject_id);

// Where a teacher teaches: lessons under the teacher and a different
// co-teacher, and complementary activities that count as teaching load.
// On-call duty is not teaching.
SlotResourceMap<std::vector<BoolVar>> teaching_presence_by_slot_teacher(const WeeklyRosteringArgs& args,
                                                                        const Variables& variables);

// The sum of a slot's variables; the empty expression for a slot that has none.
LinearExpr occupancy_at(const SlotMap<std::vector<BoolVar>>& occupancy, const RosteringSlot& slot);

}  // namespace quorvel_optimizer
