/*
 * Maps the class-group slot blocks and teacher slot avoidances to single SchoolEvents, each passed
 * with the school id to record. This layer does no checks, so a wrong id or a repeated slot goes
 * into the event unchanged. Two kinds of method take a list of slots, and each builds one event
 * rather than one event per slot.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::block_class_group_slot(const Uuid& school_id, const Uuid& class_group_id,
                                                                  const Uuid& time_slot_id) const {
  // Blocks one slot; set_class_group_slot_blocks below covers several slots in one event.
  return record(school_id, SchoolEvent::ClassGroupSlotBlocked{class_group_id, time_slot_id});
}

ServiceResult<SchoolDetail> SchoolService::unblock_class_group_slot(const Uuid& school_id, const Uuid& class_group_id,
                                                                    const Uuid& time_slot_id) const {
  // Undoes a single block; the bulk form does the same when its flag is false.
  return record(school_id, SchoolEvent::ClassGroupSlotUnblocked{class_group_id, time_slot_id});
}

ServiceResult<SchoolDetail> SchoolService::set_class_group_slot_blocks(const Uuid& school_id,
                                                                       const Uuid& class_group_id,
                                                                       const std::vector<Uuid>& time_slot_ids,
                                                                       bool blocked) const {
  // One event carries every slot id and a single flag, so the whole list is recorded as one step;
  // an empty list still records an event.
  return record(school_id, SchoolEvent::ClassGroupSlotBlocksSet{class_group_id, time_slot_ids, blocked});
}

ServiceResult<SchoolDetail> SchoolService::set_teacher_slot_avoidance(const Uuid& school_id, const Uuid& teacher_id,
                                                                      const Uuid& time_slot_id,
                                                                      TeacherSlotAvoidanceLevel level) const {
  // The level is given per slot here; clearing one slot is a separate event below, not a level
  // value.
  return record(school_id, SchoolEvent::TeacherSlotAvoidanceSet{teacher_id, time_slot_id, level});
}

ServiceResult<SchoolDetail> SchoolService::set_teacher_slot_avoidances(
    const Uuid& school_id, const Uuid& teacher_id, const std::vector<Uuid>& time_slot_ids,
    const std::optional<TeacherSlotAvoidanceLevel>& level) const {
  // The optional level is passed on as it is, empty included, for every slot in the list at once.
  return record(school_id, SchoolEvent::TeacherSlotAvoidancesSet{teacher_id, time_slot_ids, level});
}

ServiceResult<SchoolDetail> SchoolService::clear_teacher_slot_avoidance(const Uuid& school_id, const Uuid& teacher_id,
                                                                        const Uuid& time_slot_id) const {
  return record(school_id, SchoolEvent::TeacherSlotAvoidanceCleared{teacher_id, time_slot_id});
}

}  // namespace quorvel_application::service
