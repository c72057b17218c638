/*
 * Department commands of SchoolService: add and rename check the name with require_name before
 * recording, add also draws a new identifier for the department, and removal records its event
 * with no check here.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_department(const Uuid& school_id, const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  const Uuid department_id = new_id();
  return record(school_id, SchoolEvent::DepartmentAdded{department_id, name});
}

ServiceResult<SchoolDetail> SchoolService::rename_department(const Uuid& school_id, const Uuid& department_id,
                                                             const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::DepartmentRenamed{department_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::remove_department(const Uuid& school_id, const Uuid& department_id) const {
  // No check here that the department is still in use.
  return record(school_id, SchoolEvent::DepartmentRemoved{department_id});
}

}  // namespace quorvel_application::service
