#pragma once

// Shared helpers of the tests of the School commands.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "domain/school/school.hpp"
#include "quorvel_test/school_builder.hpp"

namespace school_commands_test {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::DomainError;
using quorvel_domain::school::CommandResult;
using quorvel_domain::school::School;
using Kind = DomainError::Kind;
using quorvel_test::add_class_week;
using quorvel_test::at;
using quorvel_test::class_slot_id;
using quorvel_test::id;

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
inline void ok(const CommandResult& result) { ASSERT_TRUE(result.has_value()) << result.error().display(); }

}  // namespace school_commands_test
