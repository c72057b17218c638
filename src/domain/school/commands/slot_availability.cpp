/*
 * Records per-teacher avoidance levels and per-class-group blocks, both keyed by an (id, slot)
 * pair. The bulk setters check the teacher or class group and every listed slot before touching
 * anything, so one unknown slot changes nothing. The single-slot calls go through the bulk
 * setters, except unblocking, which works directly and skips pin pruning.
 */
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// TimeSlotNotFound for the first listed slot the schedule does not hold.
CommandResult check_slots_exist(const BellSchedule& schedule, const std::vector<Uuid>& time_slot_ids) {
  for (const Uuid& slot_id : time_slot_ids) {
    if (schedule.find(slot_id) == nullptr) return fail(Kind::TimeSlotNotFound);
  }
  return {};
}

}  // namespace

CommandResult School::set_teacher_slot_avoidance(const Uuid& teacher_id, const Uuid& time_slot_id,
                                                 TeacherSlotAvoidanceLevel level) {
  // Wrapped as a one-element list, so the checks and effects are exactly those of the bulk setter.
  return set_teacher_slot_avoidances(teacher_id, {time_slot_id}, level);
}

CommandResult School::clear_teacher_slot_avoidance(const Uuid& teacher_id, const Uuid& time_slot_id) {
  // An empty level tells the bulk setter to erase the pair.
  return set_teacher_slot_avoidances(teacher_id, {time_slot_id}, std::nullopt);
}

CommandResult School::set_teacher_slot_avoidances(const Uuid& teacher_id, const std::vector<Uuid>& time_slot_ids,
                                                  const std::optional<TeacherSlotAvoidanceLevel>& level) {
  if (!teachers_.contains(teacher_id)) return fail(Kind::TeacherNotFound);
  if (auto slots = check_slots_exist(schedule_, time_slot_ids); !slots) return slots;
  // Avoidances never touch pins: how much an avoided slot costs is the
  // optimizer's concern.
  for (const Uuid& slot_id : time_slot_ids) {
    if (level) {
      teacher_slot_avoidances_[{teacher_id, slot_id}] = *level;
    } else {
      // Erasing a pair that is not stored is not an error, so clearing twice succeeds.
      teacher_slot_avoidances_.erase({teacher_id, slot_id});
    }
  }
  return {};
}

CommandResult School::block_class_group_slot(const Uuid& class_group_id, const Uuid& time_slot_id) {
  // Goes through the bulk setter so that pins in the newly blocked slot are pruned.
  return set_class_group_slot_blocks(class_group_id, {time_slot_id}, true);
}

CommandResult School::unblock_class_group_slot(const Uuid& class_group_id, const Uuid& time_slot_id) {
  if (!class_groups_.contains(class_group_id)) return fail(Kind::ClassGroupNotFound);
  if (schedule_.find(time_slot_id) == nullptr) return fail(Kind::TimeSlotNotFound);
  // Unblocking cannot make a pin unfit, so a single unblock prunes nothing.
  class_group_slot_blocks_.erase({class_group_id, time_slot_id});
  return {};
}

CommandResult School::set_class_group_slot_blocks(const Uuid& class_group_id, const std::vector<Uuid>& time_slot_ids,
                                                  bool blocked) {
  if (!class_groups_.contains(class_group_id)) return fail(Kind::ClassGroupNotFound);
  if (auto slots = check_slots_exist(schedule_, time_slot_ids); !slots) return slots;
  for (const Uuid& slot_id : time_slot_ids) {
    if (blocked) {
      class_group_slot_blocks_.insert({class_group_id, slot_id});
    } else {
      class_group_slot_blocks_.erase({class_group_id, slot_id});
    }
  }
  // Runs whichever way blocked is set. It drops pins that now sit in a slot blocked for one of
  // their class groups.
  prune_roster_pins();
  return {};
}

}  // namespace quorvel_domain::school
