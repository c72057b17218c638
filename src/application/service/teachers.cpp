/*
 * Forwards each teacher command to record as one SchoolEvent for the given school and returns
 * whatever record yields. Only rename_teacher checks its input here; the other commands copy their
 * arguments straight into the event.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_teacher(const Uuid& school_id, const std::string& id_card,
                                                       const std::string& full_name) const {
  // The identifier is drawn before the event is built, so the event itself carries the new
  // teacher's id and the recorded event fixes it.
  const Uuid teacher_id = new_id();
  return record(school_id, SchoolEvent::TeacherAdded{teacher_id, id_card, full_name});
}

ServiceResult<SchoolDetail> SchoolService::rename_teacher(const Uuid& school_id, const Uuid& teacher_id,
                                                          const std::string& new_name) const {
  // The new name is checked before any event is built, so a name that require_name rejects never
  // reaches record.
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::TeacherRenamed{teacher_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_teacher_id_card(const Uuid& school_id, const Uuid& teacher_id,
                                                               const std::string& id_card) const {
  return record(school_id, SchoolEvent::TeacherIdCardSet{teacher_id, id_card});
}

ServiceResult<SchoolDetail> SchoolService::set_teacher_department(const Uuid& school_id, const Uuid& teacher_id,
                                                                  const std::optional<Uuid>& department_id) const {
  return record(school_id, SchoolEvent::TeacherDepartmentSet{teacher_id, department_id});
}

ServiceResult<SchoolDetail> SchoolService::set_teacher_turn_on_call(const Uuid& school_id, const Uuid& teacher_id,
                                                                    const Uuid& turn_id, std::int32_t count) const {
  return record(school_id, SchoolEvent::TeacherTurnOnCallSet{teacher_id, turn_id, count});
}

ServiceResult<SchoolDetail> SchoolService::remove_teacher(const Uuid& school_id, const Uuid& teacher_id) const {
  return record(school_id, SchoolEvent::TeacherRemoved{teacher_id});
}

}  // namespace quorvel_application::service
