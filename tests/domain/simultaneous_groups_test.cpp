/*
 * Tests the commands that create, rename, re-member and remove simultaneous groups, and the order
 * in which their checks refuse bad input. The fixture builds four single-requirement class groups,
 * two extra requirements and two elective blocks, then adds group "Held" with B's art and block F.
 * Refusals run through expect_refusals, so each must also leave the school unchanged. Later tests
 * cover the lock on a member's weekly count and how removing a requirement shrinks or deletes the
 * groups it belongs to.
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

// Turns the pair returned by SchoolBuilder::requirement, a class group and its subject, into a
// requirement member.
SimultaneousMember member(const std::pair<Uuid, Uuid>& requirement) {
  return SimultaneousMember::requirement(requirement.first, requirement.second);
}

// Requirements of three a week for A (maths, science), B (art), C (drama)
// and D (history), four a week for C (music); block E (C and D) and block F
// (D) of three a week. Group "Held" holds B's art and F.
class SimultaneousGroups : public ::testing::Test {
 protected:
  // Members are initialised in declaration order and each call below builds on f, so moving a
  // field above f or reordering the builder calls changes the identifiers and the school.
  SchoolBuilder f;
  std::vector<std::vector<Uuid>> week = f.week(5, 6);
  std::pair<Uuid, Uuid> maths = f.requirement(3, "A");
  Uuid a = maths.first;
  Uuid science = f.subject("Science");
  std::pair<Uuid, Uuid> art = f.requirement(3, "B");
  std::pair<Uuid, Uuid> drama = f.requirement(3, "C");
  Uuid c = drama.first;
  Uuid music = f.subject("Music");
  std::pair<Uuid, Uuid> history = f.requirement(3, "D");
  Uuid d = history.first;
  Uuid e = f.elective({c, d}, 3, "E");
  Uuid block_f = f.elective({d}, 3, "F");
  // Reserves an identifier for the group that SetUp creates.
  Uuid held = f.next_id();

  // A's second requirement (3 a week) enables the shared-class-group refusal, and C's music (4 a
  // week) enables the count-mismatch refusal.
  void SetUp() override {
    f.require(a, science, 3);
    f.require(c, music, 4);
    expect_ok(
        f.school.add_simultaneous_group(held, "Held", {member(art), SimultaneousMember::elective_block(block_f)}));
  }
  SimultaneousMember of(const Uuid& group, const Uuid& subject) const {
    return SimultaneousMember::requirement(group, subject);
  }
  SimultaneousMember block(const Uuid& id) const { return SimultaneousMember::elective_block(id); }
};

TEST_F(SimultaneousGroups, AddStoresTheMembersInTheOrderGiven) {
  const Uuid id = f.next_id();
  expect_ok(f.school.add_simultaneous_group(id, "Parallel", {block(e), member(maths)}));
  const SimultaneousGroup* group = f.school.find_simultaneous_group(id);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(*group, (SimultaneousGroup{id, "Parallel", {block(e), member(maths)}}));
  // The same identifier again replaces the group whole; its members still
  // count as held while the new ones are checked.
  EXPECT_FALSE(f.school.add_simultaneous_group(id, "Other", {member(maths), member(history)}));
  expect_ok(f.school.add_simultaneous_group(id, "Other", {member(drama), member(history)}));
  EXPECT_EQ(f.school.find_simultaneous_group(id)->members, (std::vector{member(drama), member(history)}));
  // Held plus the replaced group: replacement does not add a second entry.
  EXPECT_EQ(f.school.simultaneous_groups().size(), 2u);
}

// The checks run in this order: duplicate name (case-insensitive), member count, repeated member,
// member already held elsewhere, unknown class group, subject or block, differing weekly counts,
// shared class group. For example "HELD" with no members fails on the name, not the count.
TEST_F(SimultaneousGroups, RefusalsReportTheFirstFailingCheck) {
  const Uuid unknown = f.next_id();
  const Uuid free_id = f.next_id();
  auto add = [=](std::string name, std::vector<SimultaneousMember> members) {
    return [=](School& s) { return s.add_simultaneous_group(free_id, name, members); };
  };
  // free_id is unused by any group, so every add here creates rather than replaces.
  const std::vector<Refusal> cases = {
      {"one member, even an unknown one", add("New", {of(unknown, unknown)}),
       Kind::SimultaneousGroupRequiresTwoMembers},
      {"no member", add("New", {}), Kind::SimultaneousGroupRequiresTwoMembers},
      {"name in other capitals before the members", add("HELD", {}), Kind::DuplicatedSimultaneousGroupName},
      {"the same requirement twice", add("New", {member(maths), member(maths)}), Kind::DuplicatedSimultaneousMember},
      {"a held member fails before its repetition is seen", add("New", {member(art), member(art)}),
       Kind::MemberAlreadyInSimultaneousGroup},
      {"a member of another group", add("New", {member(maths), member(art)}), Kind::MemberAlreadyInSimultaneousGroup},
      {"a held member before an unknown one", add("New", {block(block_f), of(unknown, music)}),
       Kind::MemberAlreadyInSimultaneousGroup},
      {"unknown class group", add("New", {member(maths), of(unknown, music)}), Kind::ClassGroupNotFound},
      {"subject the group is not taught", add("New", {member(maths), of(d, music)}),
       Kind::SubjectNotRequiredInClassGroup},
      {"unknown block", add("New", {member(maths), block(unknown)}), Kind::ElectiveBlockNotFound},
      {"unknown member before a count mismatch", add("New", {of(c, music), of(unknown, music)}),
       Kind::ClassGroupNotFound},
      {"weekly counts 3 and 4", add("New", {member(maths), of(c, music)}), Kind::SimultaneousMembersSlotCountMismatch},
      {"two requirements of one class group", add("New", {member(maths), of(a, science)}),
       Kind::SimultaneousMembersShareClassGroup},
      {"a block taking part with a member's class group", add("New", {member(drama), block(e)}),
       Kind::SimultaneousMembersShareClassGroup},
      {"rename to a taken name before an unknown group",
       [=](School& s) { return s.rename_simultaneous_group(unknown, "held"); }, Kind::DuplicatedSimultaneousGroupName},
      {"rename an unknown group", [=](School& s) { return s.rename_simultaneous_group(unknown, "New"); },
       Kind::SimultaneousGroupNotFound},
      {"members of an unknown group, before the member check",
       [=](School& s) { return s.set_simultaneous_group_members(unknown, {}); }, Kind::SimultaneousGroupNotFound},
      {"members reduced to one", [=, this](School& s) { return s.set_simultaneous_group_members(held, {member(art)}); },
       Kind::SimultaneousGroupRequiresTwoMembers},
      {"remove an unknown group", [=](School& s) { return s.remove_simultaneous_group(unknown); },
       Kind::SimultaneousGroupNotFound},
  };
  // Each case runs on its own copy of the fixture school.
  expect_refusals(f.school, cases);
}

// Re-setting Held with its own art member succeeds, and so does swapping art for A's maths; once
// Other claims art, Held cannot take it back.
TEST_F(SimultaneousGroups, AGroupsOwnMembersAreNotTakenFromIt) {
  expect_ok(f.school.set_simultaneous_group_members(held, {member(art), block(block_f)}));
  expect_ok(f.school.set_simultaneous_group_members(held, {block(block_f), member(maths)}));
  EXPECT_EQ(f.school.find_simultaneous_group(held)->members, (std::vector{block(block_f), member(maths)}));
  const Uuid other = f.next_id();
  expect_ok(f.school.add_simultaneous_group(other, "Other", {member(art), member(drama)}));
  const auto result = f.school.set_simultaneous_group_members(held, {block(block_f), member(art)});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), Kind::MemberAlreadyInSimultaneousGroup);
}

// Renaming to the same name in other capitals is accepted, unlike adding a new group with it.
TEST_F(SimultaneousGroups, RenameAndRemove) {
  expect_ok(f.school.rename_simultaneous_group(held, "HELD"));
  EXPECT_EQ(f.school.find_simultaneous_group(held)->name, "HELD");
  // Copy kept to compare the former members after the group is gone.
  const School before_removal = f.school;
  expect_ok(f.school.remove_simultaneous_group(held));
  EXPECT_TRUE(f.school.simultaneous_groups().empty());
  // The former members keep their counts and patterns.
  EXPECT_EQ(*f.school.find_class_group(art.first), *before_removal.find_class_group(art.first));
  EXPECT_EQ(*f.school.find_elective(block_f), *before_removal.find_elective(block_f));
}

// Art belongs to Held, so changing its weekly count from 3 to 4 is refused and the error names the
// group.
TEST_F(SimultaneousGroups, AMembersWeeklyCountIsLocked) {
  const auto locked = f.school.assign_weekly_subject_requirement(art.first, art.second, 4);
  ASSERT_FALSE(locked);
  EXPECT_EQ(locked.error(), quorvel_domain::DomainError::requirement_locked("Held"));
  EXPECT_EQ(locked.error().display(),
            "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group Held");
  // The same count is not a change; a pattern of the member can still be set.
  expect_ok(f.school.assign_weekly_subject_requirement(art.first, art.second, 3));
  // A's science is in no group, so its count can still change.
  expect_ok(f.school.assign_weekly_subject_requirement(a, science, 4));
}

// Three now holds maths, drama and history, each three a week in separate class groups.
TEST_F(SimultaneousGroups, RemovingAMemberShrinksOrRemovesItsGroup) {
  const Uuid three = f.next_id();
  expect_ok(f.school.add_simultaneous_group(three, "Three", {member(maths), member(drama), member(history)}));
  // Removing C's drama drops it from Three, which keeps its two remaining members in their order.
  expect_ok(f.school.remove_weekly_subject_requirement(c, drama.second));
  EXPECT_EQ(f.school.find_simultaneous_group(three)->members, (std::vector{member(maths), member(history)}));
  // "Held" had two members; it goes with one of them.
  expect_ok(f.school.remove_weekly_subject_requirement(art.first, art.second));
  EXPECT_EQ(f.school.find_simultaneous_group(held), nullptr);
  EXPECT_NE(f.school.find_simultaneous_group(three), nullptr);
}

}  // namespace
