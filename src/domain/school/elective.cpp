#include "domain/school/elective.hpp"

#include <nlohmann/json.hpp>

namespace quorvel_domain::school {

namespace {

void write_optional_id(json::Writer& out, const std::optional<Uuid>& id) {
  if (id) {
    out.string(id->to_string());
  } else {
    out.null();
  }
}

nlohmann::json optional_id_value(const std::optional<Uuid>& id) {
  return id ? nlohmann::json(id->to_string()) : nlohmann::json(nullptr);
}

}  // namespace

void write_json(json::Writer& out, const ElectiveSubjectAssignment& assignment) {
  out.begin_object().key("subjectId").string(assignment.subject_id.to_string());
  out.key("teacherId");
  write_optional_id(out, assignment.teacher_id);
  out.key("coTeacherId");
  write_optional_id(out, assignment.co_teacher_id);
  out.end_object();
}

nlohmann::json to_json_value(const ElectiveSubjectAssignment& assignment) {
  return nlohmann::json{{"subjectId", assignment.subject_id.to_string()},
                        {"teacherId", optional_id_value(assignment.teacher_id)},
                        {"coTeacherId", optional_id_value(assignment.co_teacher_id)}};
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ElectiveSubjectAssignment& out) {
  ElectiveSubjectAssignment value;
  json::StructReader reader(ctx, "struct ElectiveSubjectAssignment");
  // The record lives inside event payloads, which are buffered before they
  // are read, so a surplus array element is an invalid length on every path.
  reader.buffered_surplus();
  reader.required("subjectId", value.subject_id)
      .defaulted("teacherId", value.teacher_id)
      .defaulted("coTeacherId", value.co_teacher_id);
  if (auto status = reader.read(node); !status) return status;
  out = value;
  return {};
}

}  // namespace quorvel_domain::school
