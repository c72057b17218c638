#pragma once

// Shared helpers of the tests of the School commands.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "domain/school/school.hpp"

namespace school_commands_test {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::DomainError;
using quorvel_domain::school::CommandResult;
using quorvel_domain::school::School;
using Kind = DomainError::Kind;

// An identifier whose first byte is `first` and last byte `last`, so that
// tests control the identifier order.
inline Uuid uid(std::uint8_t first, std::uint8_t last = 0) {
  Uuid::Bytes bytes{};
  bytes[0] = first;
  bytes[15] = last;
  return Uuid(bytes);
}

inline TimeOfDay at(std::uint8_t hour, std::uint8_t minute = 0) { return TimeOfDay::hm(hour, minute); }

// The identifier of the class slot `hour` (0-based, from 08:00) of `day` as
// add_class_week makes it: slots sort by day, then hour.
inline Uuid class_slot_id(quorvel_domain::school::DayOfWeek day, std::uint8_t hour) {
  return uid(static_cast<std::uint8_t>(0x60 + static_cast<int>(day)), hour);
}

// One-hour class slots from 08:00, `per_day` on each of the first `days`
// days of the week (Monday first).
inline void add_class_week(School& school, int days, int per_day) {
  for (int d = 0; d < days; ++d) {
    const auto day = quorvel_domain::school::kAllDays[static_cast<std::size_t>(d)];
    for (int h = 0; h < per_day; ++h) {
      const auto hour = static_cast<std::uint8_t>(h);
      const CommandResult added = school.add_time_slot_to_schedule(
          class_slot_id(day, hour), day, at(static_cast<std::uint8_t>(8 + h)), at(static_cast<std::uint8_t>(9 + h)),
          0, quorvel_domain::school::SlotKind::Class);
      EXPECT_TRUE(added.has_value());
    }
  }
}

// A command run on a copy of a fixture school that must be refused with
// `expected` and leave the copy exactly as the fixture was.
struct Refusal {
  std::string name;
  std::function<CommandResult(School&)> command;
  Kind expected;
};

inline void expect_refusals(const School& fixture, std::span<const Refusal> cases) {
  for (const Refusal& refusal : cases) {
    SCOPED_TRACE(refusal.name);
    School school = fixture;
    const CommandResult result = refusal.command(school);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().name(), DomainError(refusal.expected).name());
    EXPECT_TRUE(school == fixture) << "a refused command changed the school";
  }
}

// Runs a command that must succeed.
inline void ok(const CommandResult& result) {
  ASSERT_TRUE(result.has_value()) << result.error().display();
}

}  // namespace school_commands_test
