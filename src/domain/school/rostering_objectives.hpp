#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;

struct ObjectiveSetting {
  bool enabled = true;
  bool operator==(const ObjectiveSetting&) const = default;
};

// On every day a teacher works, at least `minimum` teaching slots.
struct MinDailyTeachingSetting {
  bool enabled = false;
  std::int32_t minimum = 2;
  bool operator==(const MinDailyTeachingSetting&) const = default;
};

// A cap on each teacher's weekly time in school (first to last obligation of
// each day, gaps included).
struct MaxWeeklyInSchoolSlotsSetting {
  bool enabled = false;
  std::int32_t maximum = 25;
  bool ignore_break_gaps = false;
  bool operator==(const MaxWeeklyInSchoolSlotsSetting&) const = default;
};

// How dearly the optimizer defends each family of rules: 2 is neutral, each
// level up doubles the weight, each level down halves it.
struct SolverBalance {
  std::uint8_t curriculum = 2;
  std::uint8_t availability_blocks = 2;
  std::uint8_t caps_and_minimums = 2;
  std::uint8_t duties = 2;
  std::uint8_t preferences = 2;

  // `base` * 2^min(level, 4) / 4, truncated toward zero.
  static std::int64_t scale(std::uint8_t level, std::int64_t base);
  // Every level capped at 4.
  SolverBalance clamped() const;

  bool operator==(const SolverBalance&) const = default;
};

struct RosteringObjectives {
  ObjectiveSetting compact_teacher_days;
  ObjectiveSetting compact_group_days;
  ObjectiveSetting balance_teacher_load;
  MinDailyTeachingSetting min_daily_teaching_slots;
  MaxWeeklyInSchoolSlotsSetting max_weekly_in_school_slots;
  SolverBalance solver_balance;

  // The values the school command stores: minimum in 1..8, maximum at least
  // 1, levels at most 4. Idempotent.
  RosteringObjectives normalized() const;

  bool operator==(const RosteringObjectives&) const = default;
};

void write_json(json::Writer& out, const RosteringObjectives& objectives);
nlohmann::json to_json_value(const RosteringObjectives& objectives);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteringObjectives& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ObjectiveSetting& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, MinDailyTeachingSetting& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, MaxWeeklyInSchoolSlotsSetting& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SolverBalance& out);

}  // namespace quorvel_domain::school
