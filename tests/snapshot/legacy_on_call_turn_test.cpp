#include <gtest/gtest.h>

#include "domain/school/legacy_on_call_turn.hpp"

using quorvel_common::Uuid;
using quorvel_domain::school::legacy_on_call_turn_id;

// Stored schools already hold turns with these identifiers: the derivation
// must never change.
TEST(LegacyOnCallTurn, IdentifierIsDerivedFromTheSchoolIdentifier) {
  EXPECT_EQ(legacy_on_call_turn_id(Uuid::parse("5b0c2f7e-3d1a-4c8e-9f10-2a3b4c5d6e7f").value()).to_string(),
            "437e4907-5944-5362-bfc5-8ae0d0cd993f");
  EXPECT_EQ(legacy_on_call_turn_id(Uuid::nil()).to_string(), "756ec273-75ae-5250-aac5-d88f48b01e3d");
}
