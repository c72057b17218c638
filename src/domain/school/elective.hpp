#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"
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
void write_json(json::Writer& out, const ElectiveSubjectAssignment& assignment);
nlohmann::json to_json_value(const ElectiveSubjectAssignment& assignment);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ElectiveSubjectAssignment& out);

}  // namespace quorvel_domain::school
