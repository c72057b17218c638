/*
 * Tests what happens to simultaneous and follows groups when the things they name are removed, and
 * which simultaneous group holds a member. The fixture gives class groups A, B and C one
 * requirement each and adds a block whose only participant is D. Groups are inserted through test
 * access, which skips the add commands' checks, so members may name requirements that never
 * existed. A simultaneous group drops members that no longer resolve and disappears once it is
 * left with one member; a follows group disappears when either member goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvel_test/school_builder.hpp"

namespace {

using namespace quorvel_test;

// Three class groups with one requirement each and one elective block; the
// groups are stored as a snapshot could hold them.
class GroupCascades : public ::testing::Test {
 protected:
  SchoolBuilder f;
  std::pair<Uuid, Uuid> math = f.requirement(3, "A");
  std::pair<Uuid, Uuid> art = f.requirement(3, "B");
  std::pair<Uuid, Uuid> music = f.requirement(3, "C");
  // D is created only to take part in this block, with three slots a week.
  Uuid block = f.elective({f.class_group("D")}, 3);

  static SimultaneousMember member(const std::pair<Uuid, Uuid>& requirement) {
    return SimultaneousMember::requirement(requirement.first, requirement.second);
  }
  static FollowsMember follows(const std::pair<Uuid, Uuid>& requirement) {
    return FollowsMember::requirement(requirement.first, requirement.second);
  }
  Uuid simultaneous(std::vector<SimultaneousMember> members, std::string name = "Together") {
    const Uuid id = f.next_id();
    SchoolTestAccess::add_simultaneous_group(f.school, SimultaneousGroup{id, std::move(name), std::move(members)});
    return id;
  }
  Uuid follows_group(FollowsMember before, FollowsMember after) {
    const Uuid id = f.next_id();
    SchoolTestAccess::add_follows_group(f.school, FollowsGroup{id, "Then", before, after, false});
    return id;
  }
};

// Maths is in both groups, and the first one stored is returned.
TEST_F(GroupCascades, TheLockIsTheFirstGroupHoldingTheMember) {
  const Uuid first = simultaneous({member(math), member(art)}, "First");
  simultaneous({member(music), member(math)}, "Second");
  EXPECT_EQ(f.school.simultaneous_group_holding(member(math)), f.school.find_simultaneous_group(first));
  EXPECT_EQ(f.school.simultaneous_group_holding(member(music))->name, "Second");
  // The block is in no group, so the result is null.
  EXPECT_EQ(f.school.simultaneous_group_holding(SimultaneousMember::elective_block(block)), nullptr);
}

TEST_F(GroupCascades, MembersThatNoLongerResolveLeaveTheirGroups) {
  const Uuid three = simultaneous({member(math), member(art), SimultaneousMember::elective_block(block)}, "Three");
  // Its second member pairs A with the art subject, a requirement A never had.
  const Uuid two = simultaneous({member(music), SimultaneousMember::requirement(math.first, art.second)}, "Two");
  expect_ok(f.school.remove_elective_block(block));
  ASSERT_NE(f.school.find_simultaneous_group(three), nullptr);
  EXPECT_EQ(f.school.find_simultaneous_group(three)->members,
            (std::vector<SimultaneousMember>{member(math), member(art)}));
  // Left with one member (the other names a requirement A never had).
  EXPECT_EQ(f.school.find_simultaneous_group(two), nullptr);

  // Removing B takes art out of "Three", which is left with one member and goes.
  expect_ok(f.school.remove_class_group(art.first));
  EXPECT_TRUE(f.school.simultaneous_groups().empty());
}

TEST_F(GroupCascades, FollowsGroupsGoWhenEitherMemberGoes) {
  // Keeps both members until the block itself is removed below.
  const Uuid keeps = follows_group(follows(math), FollowsMember::elective_block(block));
  const Uuid loses_before = follows_group(follows(art), follows(math));
  const Uuid loses_after = follows_group(follows(math), follows(art));
  // Every follows group naming B's art, before or after, goes with it.
  expect_ok(f.school.remove_weekly_subject_requirement(art.first, art.second));
  EXPECT_NE(f.school.find_follows_group(keeps), nullptr);
  EXPECT_EQ(f.school.find_follows_group(loses_before), nullptr);
  EXPECT_EQ(f.school.find_follows_group(loses_after), nullptr);
  expect_ok(f.school.remove_elective_block(block));
  EXPECT_TRUE(f.school.follows_groups().empty());
}

}  // namespace
