#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_class_group(const Uuid& school_id, const std::string& name,
                                                           std::int32_t number_of_students) const {
  const Uuid class_group_id = new_id();
  return record(school_id, SchoolEvent::ClassGroupAdded{class_group_id, name, number_of_students});
}

ServiceResult<SchoolDetail> SchoolService::rename_class_group(const Uuid& school_id, const Uuid& class_group_id,
                                                              const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::ClassGroupRenamed{class_group_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_class_group_size(const Uuid& school_id, const Uuid& class_group_id,
                                                                std::int32_t number_of_students) const {
  return record(school_id, SchoolEvent::ClassGroupSizeSet{class_group_id, number_of_students});
}

ServiceResult<SchoolDetail> SchoolService::set_class_group_preferred_room(const Uuid& school_id,
                                                                          const Uuid& class_group_id,
                                                                          const std::optional<Uuid>& room_id) const {
  return record(school_id, SchoolEvent::ClassGroupPreferredRoomSet{class_group_id, room_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_class_group(const Uuid& school_id, const Uuid& class_group_id) const {
  return record(school_id, SchoolEvent::ClassGroupRemoved{class_group_id});
}

ServiceResult<SchoolDetail> SchoolService::block_class_group_slot(const Uuid& school_id, const Uuid& class_group_id,
                                                                  const Uuid& time_slot_id) const {
  return record(school_id, SchoolEvent::ClassGroupSlotBlocked{class_group_id, time_slot_id});
}

ServiceResult<SchoolDetail> SchoolService::unblock_class_group_slot(const Uuid& school_id, const Uuid& class_group_id,
                                                                    const Uuid& time_slot_id) const {
  return record(school_id, SchoolEvent::ClassGroupSlotUnblocked{class_group_id, time_slot_id});
}

ServiceResult<SchoolDetail> SchoolService::set_class_group_slot_blocks(const Uuid& school_id,
                                                                       const Uuid& class_group_id,
                                                                       const std::vector<Uuid>& time_slot_ids,
                                                                       bool blocked) const {
  return record(school_id, SchoolEvent::ClassGroupSlotBlocksSet{class_group_id, time_slot_ids, blocked});
}

ServiceResult<SchoolDetail> SchoolService::copy_class_group_assignments(
    const Uuid& school_id, const Uuid& from_class_group_id, const std::vector<Uuid>& to_class_group_ids) const {
  return record(school_id, SchoolEvent::ClassGroupAssignmentsCopied{from_class_group_id, to_class_group_ids});
}

ServiceResult<SchoolDetail> SchoolService::clear_class_assignments(const Uuid& school_id) const {
  return record(school_id, SchoolEvent::ClassAssignmentsCleared{});
}

}  // namespace quorvel_application::service
