/*
 * Each class-group command of SchoolService wraps its arguments into one SchoolEvent and returns
 * whatever record gives for it and the school. Only renaming checks its text with require_name
 * first, and a failed check returns before record is reached. Adding, resizing, setting the room
 * and removing pass their values to the event unchecked here.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_class_group(const Uuid& school_id, const std::string& name,
                                                           std::int32_t number_of_students) const {
  // A fresh identifier is drawn for each call, so the event itself carries the new group's
  // identity.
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
  // room_id may be empty; it goes into the event exactly as given.
  return record(school_id, SchoolEvent::ClassGroupPreferredRoomSet{class_group_id, room_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_class_group(const Uuid& school_id, const Uuid& class_group_id) const {
  return record(school_id, SchoolEvent::ClassGroupRemoved{class_group_id});
}

}  // namespace quorvel_application::service
