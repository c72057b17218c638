#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/fields.hpp"
#include "common/uuid.hpp"
#include "domain/school/block_pattern.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

// One subject of an elective block with its teachers.
struct ElectiveSubjectAssignment {
  Uuid subject_id;
  std::optional<Uuid> teacher_id;
  std::optional<Uuid> co_teacher_id;

  static constexpr std::string_view kRecordName = "ElectiveSubjectAssignment";
  // It lives inside event payloads, which are buffered before they are
  // read, so a surplus array element is an invalid length on every path.
  static constexpr bool kSurplusIsInvalidLength = true;
  static void fields(auto& self, auto& f) {
    f.required("subjectId", self.subject_id);
    f.defaulted("teacherId", self.teacher_id);
    f.defaulted("coTeacherId", self.co_teacher_id);
  }
  bool operator==(const ElectiveSubjectAssignment&) const = default;
};

// Several subjects taught in parallel, in the same slots, to the
// participating class groups.
struct ElectiveBlock {
  Uuid id;
  std::string name;
  std::vector<ElectiveSubjectAssignment> subject_assignments;
  std::set<Uuid> participating_class_group_ids;
  std::int32_t weekly_slots_required = 0;
  BlockPattern block_pattern;
  bool operator==(const ElectiveBlock&) const = default;
};

// JSON (event payloads): {"subjectId","teacherId","coTeacherId"}, absent
// teachers as null.
QUORVEL_DECLARE_RECORD_JSON(ElectiveSubjectAssignment)

}  // namespace quorvel_domain::school
