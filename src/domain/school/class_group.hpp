#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/uuid.hpp"
#include "domain/school/block_pattern.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

struct WeeklySubjectRequirement {
  Uuid subject_id;
  std::int32_t weekly_slots_required = 0;
  BlockPattern block_pattern;
  std::optional<Uuid> teacher_id;
  // Only together with a primary teacher, and different from it.
  std::optional<Uuid> co_teacher_id;
  bool operator==(const WeeklySubjectRequirement&) const = default;
};

struct ClassGroup {
  Uuid id;
  std::string name;
  std::int32_t number_of_students = 1;
  std::optional<Uuid> preferred_room_id;
  // At most one requirement per subject, in the order they were assigned.
  std::vector<WeeklySubjectRequirement> weekly_subject_requirements;

  const WeeklySubjectRequirement* requirement_for(const Uuid& subject_id) const;
  WeeklySubjectRequirement* requirement_for(const Uuid& subject_id);

  bool operator==(const ClassGroup&) const = default;
};

}  // namespace quorvel_domain::school
