/*
 * Records room commands on a school, each as one SchoolEvent handed with the school id to record,
 * whose result is returned as it stands. Only renaming checks the name first. Adding draws a new
 * room identifier here and passes the name, capacity and subject ids as given.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_room(const Uuid& school_id, const std::string& name,
                                                    std::int32_t capacity, const std::vector<Uuid>& subject_ids) const {
  // add_room runs no require_name check, unlike rename_room, so its name reaches the event
  // unchecked at this level.
  const Uuid room_id = new_id();
  return record(school_id, SchoolEvent::RoomAdded{room_id, name, capacity, subject_ids});
}

ServiceResult<SchoolDetail> SchoolService::rename_room(const Uuid& school_id, const Uuid& room_id,
                                                       const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::RoomRenamed{room_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_room_capacity(const Uuid& school_id, const Uuid& room_id,
                                                             std::int32_t capacity) const {
  // The capacity goes into the event as any int32, zero or negative included, with no check here.
  return record(school_id, SchoolEvent::RoomCapacitySet{room_id, capacity});
}

ServiceResult<SchoolDetail> SchoolService::set_room_subjects(const Uuid& school_id, const Uuid& room_id,
                                                             const std::vector<Uuid>& subject_ids) const {
  return record(school_id, SchoolEvent::RoomSubjectsSet{room_id, subject_ids});
}

ServiceResult<SchoolDetail> SchoolService::remove_room(const Uuid& school_id, const Uuid& room_id) const {
  return record(school_id, SchoolEvent::RoomRemoved{room_id});
}

}  // namespace quorvel_application::service
