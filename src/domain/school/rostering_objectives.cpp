#include "domain/school/rostering_objectives.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace quorvel_domain::school {

std::int64_t SolverBalance::scale(std::uint8_t level, std::int64_t base) {
  const int shift = std::min<int>(level, 4);
  // Multiplying keeps the sign; C++ division truncates toward zero.
  return (base * (std::int64_t{1} << shift)) / 4;
}

SolverBalance SolverBalance::clamped() const {
  auto cap = [](std::uint8_t level) { return std::min<std::uint8_t>(level, 4); };
  return SolverBalance{cap(curriculum), cap(availability_blocks), cap(caps_and_minimums), cap(duties),
                       cap(preferences)};
}

RosteringObjectives RosteringObjectives::normalized() const {
  RosteringObjectives result = *this;
  result.min_daily_teaching_slots.minimum = std::clamp(min_daily_teaching_slots.minimum, 1, 8);
  result.max_weekly_in_school_slots.maximum = std::max(max_weekly_in_school_slots.maximum, 1);
  result.solver_balance = solver_balance.clamped();
  return result;
}

void write_json(json::Writer& out, const RosteringObjectives& o) {
  out.begin_object();
  out.key("compactTeacherDays").begin_object().key("enabled").boolean(o.compact_teacher_days.enabled).end_object();
  out.key("compactGroupDays").begin_object().key("enabled").boolean(o.compact_group_days.enabled).end_object();
  out.key("balanceTeacherLoad").begin_object().key("enabled").boolean(o.balance_teacher_load.enabled).end_object();
  out.key("minDailyTeachingSlots")
      .begin_object()
      .key("enabled")
      .boolean(o.min_daily_teaching_slots.enabled)
      .key("minimum")
      .integer(o.min_daily_teaching_slots.minimum)
      .end_object();
  out.key("maxWeeklyInSchoolSlots")
      .begin_object()
      .key("enabled")
      .boolean(o.max_weekly_in_school_slots.enabled)
      .key("maximum")
      .integer(o.max_weekly_in_school_slots.maximum)
      .key("ignoreBreakGaps")
      .boolean(o.max_weekly_in_school_slots.ignore_break_gaps)
      .end_object();
  const SolverBalance& b = o.solver_balance;
  out.key("solverBalance")
      .begin_object()
      .key("curriculum")
      .unsigned_integer(b.curriculum)
      .key("availabilityBlocks")
      .unsigned_integer(b.availability_blocks)
      .key("capsAndMinimums")
      .unsigned_integer(b.caps_and_minimums)
      .key("duties")
      .unsigned_integer(b.duties)
      .key("preferences")
      .unsigned_integer(b.preferences)
      .end_object();
  out.end_object();
}

nlohmann::json to_json_value(const RosteringObjectives& o) {
  const SolverBalance& b = o.solver_balance;
  return nlohmann::json{
      {"compactTeacherDays", {{"enabled", o.compact_teacher_days.enabled}}},
      {"compactGroupDays", {{"enabled", o.compact_group_days.enabled}}},
      {"balanceTeacherLoad", {{"enabled", o.balance_teacher_load.enabled}}},
      {"minDailyTeachingSlots",
       {{"enabled", o.min_daily_teaching_slots.enabled}, {"minimum", o.min_daily_teaching_slots.minimum}}},
      {"maxWeeklyInSchoolSlots",
       {{"enabled", o.max_weekly_in_school_slots.enabled},
        {"maximum", o.max_weekly_in_school_slots.maximum},
        {"ignoreBreakGaps", o.max_weekly_in_school_slots.ignore_break_gaps}}},
      {"solverBalance",
       {{"curriculum", b.curriculum},
        {"availabilityBlocks", b.availability_blocks},
        {"capsAndMinimums", b.caps_and_minimums},
        {"duties", b.duties},
        {"preferences", b.preferences}}},
  };
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ObjectiveSetting& out) {
  ObjectiveSetting value;
  json::StructReader reader(ctx, "struct ObjectiveSetting");
  reader.required("enabled", value.enabled);
  if (auto status = reader.read(node); !status) return status;
  out = value;
  return {};
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, MinDailyTeachingSetting& out) {
  MinDailyTeachingSetting value;
  json::StructReader reader(ctx, "struct MinDailyTeachingSetting");
  reader.required("enabled", value.enabled).defaulted("minimum", value.minimum);
  if (auto status = reader.read(node); !status) return status;
  out = value;
  return {};
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, MaxWeeklyInSchoolSlotsSetting& out) {
  MaxWeeklyInSchoolSlotsSetting value;
  json::StructReader reader(ctx, "struct MaxWeeklyInSchoolSlotsSetting");
  reader.required("enabled", value.enabled)
      .defaulted("maximum", value.maximum)
      .defaulted("ignoreBreakGaps", value.ignore_break_gaps);
  if (auto status = reader.read(node); !status) return status;
  out = value;
  return {};
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SolverBalance& out) {
  SolverBalance value;
  json::StructReader reader(ctx, "struct SolverBalance");
  reader.defaulted("curriculum", value.curriculum)
      .defaulted("availabilityBlocks", value.availability_blocks)
      .defaulted("capsAndMinimums", value.caps_and_minimums)
      .defaulted("duties", value.duties)
      .defaulted("preferences", value.preferences);
  if (auto status = reader.read(node); !status) return status;
  out = value;
  return {};
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteringObjectives& out) {
  RosteringObjectives value;
  json::StructReader reader(ctx, "struct RosteringObjectives");
  reader.defaulted("compactTeacherDays", value.compact_teacher_days)
      .defaulted("compactGroupDays", value.compact_group_days)
      .defaulted("balanceTeacherLoad", value.balance_teacher_load)
      .defaulted("minDailyTeachingSlots", value.min_daily_teaching_slots)
      .defaulted("maxWeeklyInSchoolSlots", value.max_weekly_in_school_slots)
      .defaulted("solverBalance", value.solver_balance);
  if (auto status = reader.read(node); !status) return status;
  out = value;
  return {};
}

}  // namespace quorvel_domain::school
