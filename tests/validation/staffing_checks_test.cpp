/*
 * Table tests for the staffing checks, the simultaneous-group checks, and the pattern key that
 * decides when two block patterns have the same shape. Each table goes through expect_cases, which
 * evaluates the check on every row and again over shuffled slot orders, so a row's expected issues
 * must not depend on slot order. The ids at the top are shared by all tables. kGone is never added
 * as a group and kStranger never as a teacher, so members or assignments that name them do not
 * resolve.
 */
#include "application/validation/staffing_checks.hpp"
#include "validation_fixture.hpp"

namespace {

using namespace validation_fixture;
using namespace quorvel_application::validation;

const Uuid kGroupA = id(0, 0x1a), kGroupB = id(0, 0x1b), kGroupC = id(0, 0x1c), kGone = id(0, 0x1f);
const Uuid kMaths = id(0, 0x5a), kArt = id(0, 0x5b), kMusic = id(0, 0x5c);
const Uuid kAna = id(0, 0x7a), kBen = id(0, 0x7b), kStranger = id(0, 0x7f);
const Uuid kBlock = id(0, 0xb1);
const Uuid kSimultaneous = id(0, 0xc1);

// The key ignores block order and where the gaps fall. Blocks come out sorted ascending and joined
// by '+', and the gap days are summed behind '|gap', which is left off when they total zero. For
// example, {2,1} with gaps {1,0} and {1,2} with gaps {0,1} both give "1+2|gap1".
TEST(PatternKey, SameShapeSameKey) {
  struct Case {
    BlockPattern pattern;
    std::string key;
  };
  const Case cases[] = {
      {BlockPattern::spread(), "spread"},
      {BlockPattern::fixed_blocks({2, 1}, {1, 0}), "1+2|gap1"},
      {BlockPattern::fixed_blocks({1, 2}, {0, 1}), "1+2|gap1"},
      {BlockPattern::fixed_blocks({1, 2}), "1+2"},
      {BlockPattern::fixed_blocks({2, 1, 2}, {1, 0}), "1+2+2|gap1"},
      {BlockPattern::fixed_blocks({200, 100}, {0, 0}), "100+200"},
      {BlockPattern::fixed_blocks({}, {255, 255}), "|gap510"},
      {BlockPattern::fixed_blocks({}), ""},
  };
  // Gaps of 255 and 255 appear as their full sum, 510, in the key.
  for (const Case& c : cases) EXPECT_EQ(pattern_key(c.pattern), c.key);
}

TEST(SubjectStaffing, Table) {
  // Group A's maths is always staffed by kAna, so every issue in these rows comes from group B's
  // requirements, reported in the order they are listed.
  auto school = [](std::vector<RosteringWeeklySubjectRequirement> requirements) {
    WeeklyRosteringArgs args;
    args.teachers = {teacher(kAna), teacher(kBen)};
    args.class_groups = {group(kGroupA, 20, {requirement(kMaths, 1, kAna)}),
                         group(kGroupB, 20, std::move(requirements))};
    return args;
  };
  // A requirement is unstaffed when its teacher is absent or not in args.teachers; a known
  // co-teacher makes up for neither, as the rows with kAna and kBen as co-teachers show.
  auto unstaffed = [](Uuid subject) {
    return ValidationIssue("VALIDATION_SUBJECT_UNSTAFFED", kGroupB).reference("subjectId", subject);
  };
  expect_cases(SubjectStaffing(),
               {
                   {"every lesson has a known teacher", school({requirement(kArt, 1, kBen, kAna)}), {}},
                   {"a co-teacher without a teacher does not staff it",
                    school({requirement(kArt, 1, {}, kAna)}),
                    {unstaffed(kArt)}},
                   {"a teacher who is not among the teachers",
                    school({requirement(kArt, 1, kStranger, kBen), requirement(kMusic, 1)}),
                    {unstaffed(kArt), unstaffed(kMusic)}},
               });
}

TEST(ElectiveStaffing, Table) {
  WeeklyRosteringArgs args;
  args.teachers = {teacher(kAna)};
  // Each assignment is {subject, teacher, co-teacher}. Art has only a co-teacher and music's
  // teacher kStranger is unknown, so both are reported against the block, while maths, taught by
  // kAna, passes.
  args.elective_blocks = {elective(kBlock, 2, {{kArt, {}, kAna}, {kMaths, kAna, {}}, {kMusic, kStranger, {}}})};
  expect_cases(ElectiveStaffing(),
               {
                   {"two of three subjects without a known teacher",
                    args,
                    {ValidationIssue("VALIDATION_ELECTIVE_UNSTAFFED", kBlock).reference("subjectId", kArt),
                     ValidationIssue("VALIDATION_ELECTIVE_UNSTAFFED", kBlock).reference("subjectId", kMusic)}},
               });
}

// Groups A, B, C each require maths, art and music; A's maths is spread,
// B's and C's are fixed blocks of the same shape; the elective block's
// pattern is given per case.
WeeklyRosteringArgs simultaneous_school(std::vector<RosteringSimultaneousMember> members,
                                        BlockPattern block_pattern = BlockPattern::spread()) {
  WeeklyRosteringArgs args;
  args.teachers = {teacher(kAna), teacher(kBen)};
  // Group C holds only maths, so a member naming C's art, like one naming kGone, does not resolve.
  // B's blocks {2,1} with gaps {1} and C's {1,2} with gaps {0,1} share the key "1+2|gap1".
  args.class_groups = {
      group(kGroupA, 20,
            {requirement(kMaths, 2, kAna), requirement(kArt, 2, kBen), requirement(kMusic, 2, kAna, kAna)}),
      group(kGroupB, 20,
            {requirement(kMaths, 3, kBen, {}, BlockPattern::fixed_blocks({2, 1}, {1})), requirement(kArt, 2, kAna),
             requirement(kMusic, 2, kAna, kBen)}),
      group(kGroupC, 20, {requirement(kMaths, 3, kAna, {}, BlockPattern::fixed_blocks({1, 2}, {0, 1}))}),
  };
  // The block has art taught by kBen and music with only co-teacher kAna; tests edit these through
  // elective_blocks[0].
  args.elective_blocks = {elective(kBlock, 2, {{kArt, kBen, {}}, {kMusic, {}, kAna}}, {}, std::move(block_pattern))};
  args.simultaneous_groups = {{kSimultaneous, "together", std::move(members)}};
  return args;
}

// A mismatch is one issue for the whole simultaneous group. Members that do not resolve are
// skipped rather than compared, so a group with fewer than two resolved members never mismatches.
TEST(SimultaneousPatternMismatch, Table) {
  const Issues mismatch = {ValidationIssue("VALIDATION_SIMULTANEOUS_PATTERN_MISMATCH", kSimultaneous)};
  expect_cases(
      SimultaneousPatternMismatch(),
      {
          {"one member", simultaneous_school({simultaneous(kGroupA, kMaths)}), {}},
          {"no member resolves", simultaneous_school({simultaneous(kGone, kMaths), simultaneous(kGroupC, kArt)}), {}},
          {"a spread and a fixed-blocks member",
           simultaneous_school({simultaneous(kGroupA, kMaths), simultaneous(kGroupB, kMaths)}), mismatch},
          {"the same blocks in another order with the gap days elsewhere",
           simultaneous_school({simultaneous(kGroupB, kMaths), simultaneous(kGroupC, kMaths)}),
           {}},
          {"an unresolved member between two alike",
           simultaneous_school({simultaneous(kGroupA, kArt), simultaneous(kGroupC, kArt), simultaneous_block(kBlock)}),
           {}},
          {"an elective block of another shape",
           simultaneous_school({simultaneous(kGroupA, kArt), simultaneous_block(kBlock)},
                               BlockPattern::fixed_blocks({2})),
           mismatch},
      });
}

// Teachers are gathered from every resolved member: a requirement gives its teacher and
// co-teacher, and an elective block gives those of each subject. The first teacher seen twice is
// reported, once, even when a later teacher also repeats, and a teacher named twice in one
// requirement counts.
TEST(SimultaneousTeacherClash, Table) {
  auto clash = [](Uuid teacher_id) {
    return Issues{
        ValidationIssue("VALIDATION_SIMULTANEOUS_TEACHER_CLASH", kSimultaneous).reference("teacherId", teacher_id)};
  };
  WeeklyRosteringArgs one_teacher_two_subjects = simultaneous_school({simultaneous_block(kBlock)});
  // Both subjects go to kAna, so the clash arises inside the one block.
  one_teacher_two_subjects.elective_blocks[0].subject_assignments = {{kArt, kAna, {}}, {kMusic, kAna, {}}};
  WeeklyRosteringArgs empty_block = simultaneous_school({simultaneous_block(kBlock), simultaneous(kGroupA, kMaths)});
  // With no subjects the block adds no teacher, so kAna on A's maths meets nobody.
  empty_block.elective_blocks[0].subject_assignments.clear();

  expect_cases(
      SimultaneousTeacherClash(),
      {
          {"different teachers", simultaneous_school({simultaneous(kGroupA, kMaths), simultaneous(kGroupA, kArt)}), {}},
          {"a requirement whose teacher is its co-teacher", simultaneous_school({simultaneous(kGroupA, kMusic)}),
           clash(kAna)},
          {"one teacher on two subjects of an elective block", one_teacher_two_subjects, clash(kAna)},
          {"an elective block without subjects lists nobody", empty_block, {}},
          {"X, Y, then X with co-teacher Y: the first repeat met, once",
           simultaneous_school(
               {simultaneous(kGroupA, kMaths), simultaneous(kGroupA, kArt), simultaneous(kGroupB, kMusic)}),
           clash(kAna)},
          {"the block's co-teacher repeats a requirement's teacher",
           simultaneous_school({simultaneous(kGroupA, kMaths), simultaneous(kGone, kArt), simultaneous_block(kBlock)}),
           clash(kAna)},
      });
}

}  // namespace
