#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"
#include "domain/subject_color.hpp"

namespace quorvel_domain::school {

using quorvel_common::Uuid;

// A weekly duty of teachers outside class lessons (tutoring, meetings...).
struct ComplementaryActivity {
  Uuid id;
  std::string name;
  std::string code;  // unique among complementary activities
  SubjectColor color;
  std::int32_t weekly_hours = 1;
  // The participating teachers in stored order; absent means every teacher.
  std::optional<std::vector<Uuid>> participants;
  ComplementaryScheduling scheduling = ComplementaryScheduling::Independent;
  bool counts_as_teaching_load = false;
  bool operator==(const ComplementaryActivity&) const = default;
};

}  // namespace quorvel_domain::school
