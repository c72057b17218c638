/*
 * Records room and turn commands on a school, each as one SchoolEvent handed with the school id to
 * record. Turn names are checked with require_name and then trimmed before they enter the event,
 * while room names are passed as given. Both add methods draw the new identifier here, after any
 * name check.
 */
#include "application/service/school_service.hpp"

#include "common/text.hpp"

namespace quorvel_application::service {

namespace {

// Turns are the one family whose names the service trims: the stored, the
// shown and the recorded name are all the trimmed one.
std::string trimmed(std::string_view name) { return std::string(quorvel_common::text::trim(name)); }

}  // namespace

ServiceResult<SchoolDetail> SchoolService::add_room(const Uuid& school_id, const std::string& name,
                                                    std::int32_t capacity, const std::vector<Uuid>& subject_ids) const {
  // Rooms get no name check when added; only rename_room calls require_name.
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
  return record(school_id, SchoolEvent::RoomCapacitySet{room_id, capacity});
}

ServiceResult<SchoolDetail> SchoolService::set_room_subjects(const Uuid& school_id, const Uuid& room_id,
                                                             const std::vector<Uuid>& subject_ids) const {
  return record(school_id, SchoolEvent::RoomSubjectsSet{room_id, subject_ids});
}

ServiceResult<SchoolDetail> SchoolService::remove_room(const Uuid& school_id, const Uuid& room_id) const {
  return record(school_id, SchoolEvent::RoomRemoved{room_id});
}

ServiceResult<SchoolDetail> SchoolService::add_turn(const Uuid& school_id, const std::string& name) const {
  // The check runs on the untrimmed name, and only the event gets the trimmed text. For example, "
  // Tarde " that passes the check is recorded as "Tarde".
  QUORVEL_TRY(require_name(name));
  const Uuid turn_id = new_id();
  return record(school_id, SchoolEvent::TurnAdded{turn_id, trimmed(name)});
}

ServiceResult<SchoolDetail> SchoolService::rename_turn(const Uuid& school_id, const Uuid& turn_id,
                                                       const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  // Renaming records the trimmed new name, so a renamed turn's name is stored in the same form
  // add_turn would give it.
  return record(school_id, SchoolEvent::TurnRenamed{turn_id, trimmed(new_name)});
}

ServiceResult<SchoolDetail> SchoolService::reorder_turns(const Uuid& school_id,
                                                         const std::vector<Uuid>& ordered_ids) const {
  // The id list goes into the event as given; no duplicate or completeness check is done here.
  return record(school_id, SchoolEvent::TurnsReordered{ordered_ids});
}

ServiceResult<SchoolDetail> SchoolService::remove_turn(const Uuid& school_id, const Uuid& turn_id) const {
  return record(school_id, SchoolEvent::TurnRemoved{turn_id});
}

}  // namespace quorvel_application::service
