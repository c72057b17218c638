#pragma once

#include <cstdint>
#include <string_view>

#include "common/json/fields.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;

struct ObjectiveSetting {
  bool enabled = true;

  static constexpr std::string_view kRecordName = "ObjectiveSetting";
  static void fields(auto& self, auto& f) { f.required("enabled", self.enabled); }
  bool operator==(const ObjectiveSetting&) const = default;
};

// On every day a teacher works, at least `minimum` teaching slots.
struct MinDailyTeachingSetting {
  bool enabled = false;
  std::int32_t minimum = 2;

  static constexpr std::string_view kRecordName = "MinDailyTeachingSetting";
  static void fields(auto& self, auto& f) {
    f.required("enabled", self.enabled);
    f.defaulted("minimum", self.minimum);
  }
  bool operator==(const MinDailyTeachingSetting&) const = default;
};

// A cap on each teacher's weekly time in school (first to last obligation of
// each day, gaps included).
struct MaxWeeklyInSchoolSlotsSetting {
  bool enabled = false;
  std::int32_t maximum = 25;
  bool ignore_break_gaps = false;

  static constexpr std::string_view kRecordName = "MaxWeeklyInSchoolSlotsSetting";
  static void fields(auto& self, auto& f) {
    f.required("enabled", self.enabled);
    f.defaulted("maximum", self.maximum);
    f.defaulted("ignoreBreakGaps", self.ignore_break_gaps);
  }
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

  static constexpr std::string_view kRecordName = "SolverBalance";
  static void fields(auto& self, auto& f) {
    f.defaulted("curriculum", self.curriculum);
    f.defaulted("availabilityBlocks", self.availability_blocks);
    f.defaulted("capsAndMinimums", self.caps_and_minimums);
    f.defaulted("duties", self.duties);
    f.defaulted("preferences", self.preferences);
  }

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

  static constexpr std::string_view kRecordName = "RosteringObjectives";
  static void fields(auto& self, auto& f) {
    f.defaulted("compactTeacherDays", self.compact_teacher_days);
    f.defaulted("compactGroupDays", self.compact_group_days);
    f.defaulted("balanceTeacherLoad", self.balance_teacher_load);
    f.defaulted("minDailyTeachingSlots", self.min_daily_teaching_slots);
    f.defaulted("maxWeeklyInSchoolSlots", self.max_weekly_in_school_slots);
    f.defaulted("solverBalance", self.solver_balance);
  }

  bool operator==(const RosteringObjectives&) const = default;
};

QUORVEL_DECLARE_RECORD_JSON(ObjectiveSetting)
QUORVEL_DECLARE_RECORD_JSON(MinDailyTeachingSetting)
QUORVEL_DECLARE_RECORD_JSON(MaxWeeklyInSchoolSlotsSetting)
QUORVEL_DECLARE_RECORD_JSON(SolverBalance)
QUORVEL_DECLARE_RECORD_JSON(RosteringObjectives)

}  // namespace quorvel_domain::school
