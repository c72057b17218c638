/*
 * Tests the school's follows-group commands: adding, renaming, changing members or the allow-break
 * flag, removing, and the groups' removal when a member goes. The fixture gives A maths and
 * science, gives B art, and adds elective block E with A and B as participants. SetUp then adds
 * "Then", in which A's science follows A's maths. The refusal table records which check fails
 * first when several would.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvel_test/school_builder.hpp"
#include "school_commands_support.hpp"

namespace {

using namespace quorvel_test;
using school_commands_test::expect_refusals;
using school_commands_test::Refusal;
using Kind = quorvel_domain::DomainError::Kind;

// A is taught maths and science, B art; block E has A and B as
// participants. "Then" has A's science follow A's maths.
class FollowsGroups : public ::testing::Test {
 protected:
  SchoolBuilder f;
  std::vector<std::vector<Uuid>> week = f.week(5, 6);
  std::pair<Uuid, Uuid> maths = f.requirement(3, "A");
  Uuid a = maths.first;
  Uuid science = f.subject("Science");
  std::pair<Uuid, Uuid> art = f.requirement(2, "B");
  // Block E has participants A and B and two slots a week.
  Uuid e = f.elective({a, art.first}, 2, "E");
  Uuid then = f.next_id();

  void SetUp() override {
    // Science must be required for A before a follows member can name it.
    f.require(a, science, 2);
    expect_ok(f.school.add_follows_group(then, "Then", of(maths), FollowsMember::requirement(a, science), false));
  }
  // Turns a (class group, subject) pair from the builder into a requirement member.
  static FollowsMember of(const std::pair<Uuid, Uuid>& requirement) {
    return FollowsMember::requirement(requirement.first, requirement.second);
  }
};

TEST_F(FollowsGroups, AddStoresBothMembersAndTheFlag) {
  const Uuid id = f.next_id();
  // Block then art; the final argument sets the allow-break flag.
  expect_ok(f.school.add_follows_group(id, "Block then art", FollowsMember::elective_block(e), of(art), true));
  EXPECT_EQ(*f.school.find_follows_group(id),
            (FollowsGroup{id, "Block then art", FollowsMember::elective_block(e), of(art), true}));
  // A member may be in any number of follows groups; the same identifier
  // again replaces the group.
  expect_ok(f.school.add_follows_group(id, "Art then block", of(art), FollowsMember::elective_block(e), false));
  EXPECT_EQ(f.school.find_follows_group(id)->name, "Art then block");
  // The replaced group plus "Then".
  EXPECT_EQ(f.school.follows_groups().size(), 2u);
}

TEST_F(FollowsGroups, RefusalsReportTheFirstFailingCheck) {
  const Uuid unknown = f.next_id();
  const FollowsMember nowhere = FollowsMember::requirement(unknown, science);
  // Each built command carries a fresh id, so it never replaces "Then".
  auto add = [&](std::string name, FollowsMember before, FollowsMember after) {
    return [=, id = f.next_id()](School& s) { return s.add_follows_group(id, name, before, after, false); };
  };
  // Identical members are refused before either is resolved. The first member is resolved before
  // the second, so an unknown class group wins over an unknown block.
  const std::vector<Refusal> cases = {
      {"name in other capitals before the members", add("THEN", nowhere, nowhere), Kind::DuplicatedFollowsGroupName},
      {"an assignment following itself, even unknown", add("New", nowhere, nowhere), Kind::FollowsMembersMustDiffer},
      {"unknown before", add("New", nowhere, FollowsMember::elective_block(unknown)), Kind::ClassGroupNotFound},
      {"unknown after", add("New", of(maths), FollowsMember::elective_block(unknown)), Kind::ElectiveBlockNotFound},
      {"subject not taught", add("New", of(maths), FollowsMember::requirement(art.first, science)),
       Kind::SubjectNotRequiredInClassGroup},
      {"no class group in common", add("New", of(maths), of(art)), Kind::FollowsMembersMustShareClassGroup},
      {"rename to a taken name before an unknown group",
       [=](School& s) { return s.rename_follows_group(unknown, "then"); }, Kind::DuplicatedFollowsGroupName},
      {"rename an unknown group", [=](School& s) { return s.rename_follows_group(unknown, "New"); },
       Kind::FollowsGroupNotFound},
      {"members of an unknown group", [=](School& s) { return s.set_follows_group_members(unknown, nowhere, nowhere); },
       Kind::FollowsGroupNotFound},
      {"members without a class group in common",
       [=, this](School& s) { return s.set_follows_group_members(then, of(maths), of(art)); },
       Kind::FollowsMembersMustShareClassGroup},
      {"flag of an unknown group", [=](School& s) { return s.set_follows_group_allow_break(unknown, true); },
       Kind::FollowsGroupNotFound},
      {"remove an unknown group", [=](School& s) { return s.remove_follows_group(unknown); },
       Kind::FollowsGroupNotFound},
  };
  expect_refusals(f.school, cases);
}

// B takes part in E and takes art, so the new pair shares a class group.
TEST_F(FollowsGroups, ABlockSharesTheClassGroupsOfItsParticipants) {
  expect_ok(f.school.set_follows_group_allow_break(then, true));
  expect_ok(f.school.set_follows_group_members(then, FollowsMember::elective_block(e), of(art)));
  EXPECT_EQ(*f.school.find_follows_group(then),
            (FollowsGroup{then, "Then", FollowsMember::elective_block(e), of(art), true}));
  // A block's class groups are its participants, here A then B.
  EXPECT_EQ(SchoolTestAccess::follows_member_class_groups(f.school, FollowsMember::elective_block(e)),
            (std::vector{a, art.first}));
}

TEST_F(FollowsGroups, RenameKeepsItsOwnNameInOtherCapitalsAndRemoveForgets) {
  // The group's own name in other capitals does not count as taken.
  expect_ok(f.school.rename_follows_group(then, "THEN"));
  EXPECT_EQ(f.school.find_follows_group(then)->name, "THEN");
  expect_ok(f.school.remove_follows_group(then));
  EXPECT_TRUE(f.school.follows_groups().empty());
}

TEST_F(FollowsGroups, RemovingEitherMemberRemovesTheGroup) {
  const Uuid other = f.next_id();
  // "Other" names only B's art and block E, neither of which is removed below.
  expect_ok(f.school.add_follows_group(other, "Other", of(art), FollowsMember::elective_block(e), false));
  expect_ok(f.school.remove_weekly_subject_requirement(a, maths.second));
  EXPECT_EQ(f.school.find_follows_group(then), nullptr);
  EXPECT_NE(f.school.find_follows_group(other), nullptr);
}

}  // namespace
