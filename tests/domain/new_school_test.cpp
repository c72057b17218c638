/*
 * Tests that a new school holds only its identity and name, with every collection empty and
 * default rostering objectives, and that rename stores the given text unchanged.
 */
#include <gtest/gtest.h>

#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace {

using quorvel_domain::school::RosteringObjectives;
using quorvel_domain::school::School;

TEST(NewSchool, HoldsItsIdentityAndNameAndNothingElse) {
  const quorvel_common::Uuid id = quorvel_common::Uuid::random();
  const School school(id, "  IES Joan Fuster ");
  EXPECT_EQ(school.id(), id);
  // The name keeps its leading and trailing spaces; nothing is trimmed.
  EXPECT_EQ(school.name(), "  IES Joan Fuster ");
  EXPECT_TRUE(school.departments().empty());
  EXPECT_TRUE(school.subjects().empty());
  EXPECT_TRUE(school.teachers().empty());
  EXPECT_TRUE(school.class_groups().empty());
  EXPECT_TRUE(school.rooms().empty());
  EXPECT_TRUE(school.schedule().time_slots().empty());
  EXPECT_TRUE(school.turns().empty());
  EXPECT_TRUE(school.electives().empty());
  EXPECT_TRUE(school.simultaneous_groups().empty());
  EXPECT_TRUE(school.follows_groups().empty());
  EXPECT_TRUE(school.complementary_activities().empty());
  EXPECT_TRUE(school.teacher_slot_avoidances().empty());
  EXPECT_TRUE(school.class_group_slot_blocks().empty());
  EXPECT_TRUE(school.roster_pins().empty());
  EXPECT_EQ(school.rostering_objectives(), RosteringObjectives{});
}

TEST(NewSchool, RenameStoresTheTextAsPassed) {
  School school(quorvel_common::Uuid::random(), "IES");
  // Empty, padded and non-ASCII names are all stored exactly as passed.
  for (const char* name : {"", "  padded  ", "Institut d'Educaci\xc3\xb3 Secund\xc3\xa0ria"}) {
    school.rename(name);
    EXPECT_EQ(school.name(), name);
  }
}

}  // namespace
