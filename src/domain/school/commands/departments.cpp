/*
 * Commands that add, rename and remove departments. Removing a department detaches the subjects
 * and teachers that named it; they are not deleted.
 */
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

CommandResult School::add_department(const Uuid& department_id, std::string name) {
  // The name is checked before the id, so an add that reuses both a taken name and an existing id
  // reports the name.
  if (name_in_use(departments_, name)) return fail(Kind::DuplicatedDepartmentName);
  if (departments_.contains(department_id)) return fail(Kind::DuplicatedDepartment);
  departments_.emplace(department_id, Department{department_id, std::move(name)});
  return {};
}

CommandResult School::rename_department(const Uuid& department_id, std::string name) {
  return rename_entity(departments_, department_id, std::move(name), Kind::DuplicatedDepartmentName,
                       Kind::DepartmentNotFound);
}

CommandResult School::remove_department(const Uuid& department_id) {
  if (departments_.erase(department_id) == 0) return fail(Kind::DepartmentNotFound);
  // Subjects and teachers of the removed department stay, with no department.
  for (auto& [id, subject] : subjects_) {
    if (subject.department_id == department_id) subject.department_id.reset();
  }
  for (auto& [id, teacher] : teachers_) {
    if (teacher.department_id == department_id) teacher.department_id.reset();
  }
  return {};
}

}  // namespace quorvel_domain::school
