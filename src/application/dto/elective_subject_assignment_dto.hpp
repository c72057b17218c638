#pragma once

#include <optional>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"
#include "domain/school/elective.hpp"

namespace quorvel_application::dto {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

// One subject of an elective block with its teachers, as the interface sends
// it in "subjectAssignments" and finds it in a school's electives.
struct ElectiveSubjectAssignmentDto {
  Uuid subject_id;
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;

  static constexpr std::string_view kRecordName = "ElectiveSubjectAssignmentDto";
  // In the array form only the co-teacher may be left off the end.
  static void fields(auto& self, auto& f) {
    f.required("subjectId", self.subject_id);
    f.optional("teacherId", self.teacher_id);
    f.defaulted("coTeacherId", self.co_teacher_id);
  }

  static ElectiveSubjectAssignmentDto from(const quorvel_domain::school::ElectiveSubjectAssignment& assignment) {
    return {assignment.subject_id, assignment.teacher_id, assignment.co_teacher_id};
  }
  quorvel_domain::school::ElectiveSubjectAssignment to_assignment() const {
    return {subject_id, teacher_id, co_teacher_id};
  }
  bool operator==(const ElectiveSubjectAssignmentDto&) const = default;
};

// JSON: {"subjectId","teacherId","coTeacherId"}, an absent teacher as null.
QUORVEL_DECLARE_RECORD_JSON(ElectiveSubjectAssignmentDto)

}  // namespace quorvel_application::dto
