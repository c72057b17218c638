/*
 * Checks how command arguments are read from JSON text into block patterns, roster pins, member
 * records, roster repairs and elective assignments. Each test compares argument_outcome's result,
 * "ok" or the exact error message, against a table of inputs. Tagged types are accepted either as
 * an object with a "kind" key or as an array whose first element is the tag and whose remaining
 * elements are the fields in order. read_argument then confirms that both forms build the same
 * value. The tables also fix which error is reported when one input has several faults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/dto/elective_subject_assignment_dto.hpp"
#include "application/dto/group_member_dto.hpp"
#include "application/roster/roster_repair.hpp"
#include "argument_reading.hpp"
#include "common/uuid.hpp"
#include "domain/school/block_pattern.hpp"
#include "domain/school/roster_pin.hpp"

namespace {

using quorvel_application::dto::ElectiveSubjectAssignmentDto;
using quorvel_application::dto::FollowsMemberDto;
using quorvel_application::dto::SimultaneousMemberDto;
using quorvel_application::roster::RosterRepair;
using quorvel_common::Uuid;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::RosterPin;
using namespace quorvel_test;

// kId is the parsed value expected wherever kUuid appears as a field; kUuid is spliced into JSON
// as a value, so it carries its own quotes.
const Uuid kId = *Uuid::parse(kUuidText);
// Quoted like kUuid so it can be spliced into JSON; the array-form pin test expects it as the
// second UUID.
const std::string kOther = R"("0b000000-0000-4000-8000-000000000002")";

// One table row: the input JSON and the expected outcome, either "ok" or the full error message.
struct Case {
  std::string text;
  std::string outcome;
};

// The array form counts only the values after the tag. ["fixedBlocks",[2,1],[1],[]] has three
// values against two fields and fails, while leaving out the optional gaps leaves one value and
// passes. Too few values are reported with the variant's full field count instead. blocks holds u8
// values, so 255 and 0 pass, while 256, -1 and 2.0 fail.
TEST(BlockPatternArgument, Outcomes) {
  const std::vector<Case> cases = {
      {R"({"kind":"spread"})", "ok"},
      // A variant without fields skips whatever else the object holds.
      {R"({"kind":"spread","blocks":"bad","gaps":null})", "ok"},
      {R"(["spread"])", "ok"},
      {R"(["spread",[1]])", "invalid length 1, expected 0 elements in sequence"},
      {R"({"kind":"fixedBlocks","blocks":[2,1]})", "ok"},
      {R"(["fixedBlocks",[2,1]])", "ok"},
      {R"(["fixedBlocks",[2,1],[1]])", "ok"},
      {R"(["fixedBlocks",[2,1],[1],[]])", "invalid length 3, expected 2 elements in sequence"},
      {R"(["fixedBlocks"])", "invalid length 0, expected struct variant BlockPattern::FixedBlocks with 2 elements"},
      {R"({"kind":"fixedBlocks","blocks":[2,1],"gaps":null})", "invalid type: null, expected a sequence"},
      {R"({"kind":"fixedBlocks","gaps":[1]})", "missing field `blocks`"},
      {R"({"kind":"fixedBlocks","blocks":[256]})", "invalid value: integer `256`, expected u8"},
      {R"({"kind":"fixedBlocks","blocks":[-1]})", "invalid value: integer `-1`, expected u8"},
      {R"({"kind":"fixedBlocks","blocks":[2.0]})", "invalid type: floating point `2.0`, expected u8"},
      {R"({"kind":"fixedBlocks","blocks":[255,0]})", "ok"},
      {R"({"kind":"FixedBlocks"})", "unknown variant `FixedBlocks`, expected `spread` or `fixedBlocks`"},
      // The tag is read before any field: a bad tag wins over bad values.
      {R"({"blocks":[999],"kind":"spreads"})", "unknown variant `spreads`, expected `spread` or `fixedBlocks`"},
      {R"({"kind":1})", "invalid type: integer `1`, expected variant identifier"},
      {R"([0])", "invalid type: integer `0`, expected variant identifier"},
      {R"({"Kind":"spread"})", "missing field `kind`"},
      {"{}", "missing field `kind`"},
      {"[]", "missing field `kind`"},
      {"null", "invalid type: null, expected internally tagged enum BlockPattern"},
      {R"("spread")", R"(invalid type: string "spread", expected internally tagged enum BlockPattern)"},
      {"3", "invalid type: integer `3`, expected internally tagged enum BlockPattern"},
  };
  // The text is streamed into the failure message because every row shares this one assertion.
  for (const Case& c : cases) EXPECT_EQ(argument_outcome<BlockPattern>(c.text), c.outcome) << c.text;
  // Both forms must give the value the fixed_blocks factory builds from the blocks alone.
  EXPECT_EQ(read_argument<BlockPattern>(R"({"kind":"fixedBlocks","blocks":[2,1]})"),
            BlockPattern::fixed_blocks({2, 1}));
  EXPECT_EQ(read_argument<BlockPattern>(R"(["fixedBlocks",[2,1]])"), BlockPattern::fixed_blocks({2, 1}));
  EXPECT_EQ(read_argument<BlockPattern>(R"(["spread"])"), BlockPattern::spread());
}

// In the UUID row both values are bad, yet the error is for "1" (found 1) under electiveBlockId,
// which sorts before timeSlotId. The integer under timeSlotId is never reached.
TEST(RosterPinArgument, Outcomes) {
  // Shared fields without braces, appended after the kind key so each row varies only the tag or
  // the extra keys.
  const std::string session = R"("classGroupId":)" + kUuid + R"(,"subjectId":)" + kUuid + R"(,"timeSlotId":)" + kUuid;
  const std::vector<Case> cases = {
      {R"({"kind":"session",)" + session + "}", "ok"},
      // A key of the other variant is skipped.
      {R"({"kind":"session","electiveBlockId":"bad",)" + session + "}", "ok"},
      {R"({"kind":"Session",)" + session + "}", "unknown variant `Session`, expected `session` or `electiveBlockSlot`"},
      {R"({"kind":0,)" + session + "}", "invalid type: integer `0`, expected variant identifier"},
      {R"({"kind":"electiveBlockSlot","timeSlotId":)" + kUuid + "}", "missing field `electiveBlockId`"},
      {R"({"kind":"session","classGroupId":)" + kUuid + "}", "missing field `subjectId`"},
      {R"(["electiveBlockSlot",)" + kUuid + "]",
       "invalid length 1, expected struct variant RosterPin::ElectiveBlockSlot with 2 elements"},
      {R"(["session",)" + kUuid + "," + kUuid + "]",
       "invalid length 2, expected struct variant RosterPin::Session with 3 elements"},
      {R"(["electiveBlockSlot",)" + kUuid + "," + kUuid + "," + kUuid + "]",
       "invalid length 3, expected 2 elements in sequence"},
      {R"({"kind":"electiveBlockSlot","electiveBlockId":"1","timeSlotId":1})",
       "UUID parsing failed: invalid length: expected length 32 for simple format, found 1"},
      {"[]", "missing field `kind`"},
      {"true", "invalid type: boolean `true`, expected internally tagged enum RosterPin"},
  };
  for (const Case& c : cases) EXPECT_EQ(argument_outcome<RosterPin>(c.text), c.outcome) << c.text;
  // Positional fields follow declaration order: the first UUID is the elective block and the
  // second, kOther, is the time slot.
  EXPECT_EQ(read_argument<RosterPin>(R"(["electiveBlockSlot",)" + kUuid + "," + kOther + "]"),
            RosterPin::elective_block_slot(kId, *Uuid::parse("0b000000-0000-4000-8000-000000000002")));
}

// A list reports its first bad element's message unchanged, with no index added. A null input is
// not read as an empty list.
TEST(RosterPinArgument, AListStopsAtItsFirstBadElement) {
  const std::string good =
      R"({"kind":"electiveBlockSlot","electiveBlockId":)" + kUuid + R"(,"timeSlotId":)" + kUuid + "}";
  EXPECT_EQ(argument_outcome<std::vector<RosterPin>>("[" + good + "," + good + "]"), "ok");
  EXPECT_EQ(argument_outcome<std::vector<RosterPin>>("[" + good + R"(,{"kind":"session"}])"),
            "missing field `classGroupId`");
  EXPECT_EQ(argument_outcome<std::vector<RosterPin>>("null"), "invalid type: null, expected a sequence");
}

// Both member records read alike and differ only in the name their errors give.
template <typename Member>
class MemberArgument : public ::testing::Test {};
using MemberTypes = ::testing::Types<FollowsMemberDto, SimultaneousMemberDto>;
// Each typed test below runs once for each listed member type.
TYPED_TEST_SUITE(MemberArgument, MemberTypes);

TYPED_TEST(MemberArgument, Outcomes) {
  // The error messages embed each type's own name, taken from its tag type, so one table serves
  // both types.
  const std::string name(TypeParam::tag_type::kName);
  // In the byte-order row, "found 3" matches "bad" under classGroupId and not the four-letter
  // "nope" under subjectId, because 'c' sorts before 's'. blockId accepts no null.
  const std::vector<Case> cases = {
      {R"({"kind":"requirement","classGroupId":)" + kUuid + R"(,"subjectId":)" + kOther + "}", "ok"},
      {R"({"kind":"requirement"})", "missing field `classGroupId`"},
      // Object entries are read in byte order of their keys.
      {R"({"subjectId":"nope","kind":"requirement","classGroupId":"bad"})",
       "UUID parsing failed: invalid length: expected length 32 for simple format, found 3"},
      {R"({"kind":"electiveBlock","blockId":null})", "invalid type: null, expected a formatted UUID string"},
      {R"({"kind":"Requirement"})", "unknown variant `Requirement`, expected `requirement` or `electiveBlock`"},
      {R"(["electiveBlock"])", "invalid length 0, expected struct variant " + name + "::ElectiveBlock with 1 element"},
      {R"(["electiveBlock",)" + kUuid + "," + kUuid + "]", "invalid length 2, expected 1 element in sequence"},
      {R"(["requirement",)" + kUuid + "]",
       "invalid length 1, expected struct variant " + name + "::Requirement with 2 elements"},
      {"7", "invalid type: integer `7`, expected internally tagged enum " + name},
  };
  for (const Case& c : cases) EXPECT_EQ(argument_outcome<TypeParam>(c.text), c.outcome) << c.text;
  // The single-field variant's array form is the tag followed by the block UUID.
  EXPECT_EQ(read_argument<TypeParam>(R"(["electiveBlock",)" + kUuid + "]"), TypeParam::elective_block(kId));
}

// Only the second element is bad, so the failure is its missing classGroupId. An empty array reads
// as an empty list rather than failing.
TEST(MemberArgument, AMembersListWithABadSecondElementFailsWithItsMessage) {
  const std::string good = R"({"kind":"electiveBlock","blockId":)" + kUuid + "}";
  EXPECT_EQ(argument_outcome<std::vector<SimultaneousMemberDto>>("[" + good + R"(,{"kind":"requirement"}])"),
            "missing field `classGroupId`");
  EXPECT_EQ(read_argument<std::vector<SimultaneousMemberDto>>("[]"), std::vector<SimultaneousMemberDto>());
}

// Integer fields keep their type's bounds: day is u8 and accepts up to 255, and extra is u32 and
// accepts up to 4294967295. Negatives fail, and so does 1.0 because it is a float. activityId may
// be null or absent, and dropSessions' array form takes at most five values after the tag.
TEST(RosterRepairArgument, Outcomes) {
  const std::vector<Case> cases = {
      {R"({"kind":"completeActivity","activity":"Library","missing":2})", "ok"},
      {R"({"kind":"completeActivity","activity":"Library","missing":2,"activityId":null})", "ok"},
      {R"(["completeActivity","Library",2])", "ok"},
      {R"(["completeActivity","Library"])",
       "invalid length 1, expected struct variant RosterRepair::CompleteActivity with 3 elements"},
      {R"(["dropSessions","1A Maths",1,null,null,null,null,null])",
       "invalid length 7, expected 5 elements in sequence"},
      {R"(["dropSessions","1A Maths",1,null,null,null])", "ok"},
      {R"({"kind":"unblockTeacherSlot","teacher":"Ana","day":255,"start":"09:00"})", "ok"},
      {R"({"kind":"unblockTeacherSlot","teacher":"Ana","day":256,"start":"09:00"})",
       "invalid value: integer `256`, expected u8"},
      {R"({"kind":"raiseWeeklyCap","teacher":"Ana","extra":4294967295})", "ok"},
      {R"({"kind":"raiseWeeklyCap","teacher":"Ana","extra":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"raiseWeeklyCap","teacher":"Ana","extra":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"kind":"raiseWeeklyCap","teacher":"Ana","extra":1.0})", "invalid type: floating point `1.0`, expected u32"},
      {R"({"kind":"easeDailyMinimum","teacher":"Ana","day":0})", "missing field `shortfall`"},
      {R"({"kind":"addRooms","day":0,"start":9,"missing":1})", "invalid type: integer `9`, expected a string"},
      {R"({"kind":"addRoomCapacity","room":"Lab","missing":3,"roomId":"7"})",
       "UUID parsing failed: invalid length: expected length 32 for simple format, found 1"},
      {R"({"kind":"unpinSlot","label":"1A","day":1,"start":"10:00","subjectId":)" + kUuid + "}", "ok"},
      {R"({"kind":"addOnCallCover","day":1})", "missing field `start`"},
      {R"({"activity":"Library"})", "missing field `kind`"},
      {R"({"kind":"swapRooms"})",
       "unknown variant `swapRooms`, expected one of `unblockTeacherSlot`, `raiseWeeklyCap`, `easeDailyMinimum`, "
       "`dropSessions`, `addOnCallCover`, `completeActivity`, `addRooms`, `addRoomCapacity`, `unpinSlot`"},
      {"null", "invalid type: null, expected internally tagged enum RosterRepair"},
  };
  for (const Case& c : cases) EXPECT_EQ(argument_outcome<RosterRepair>(c.text), c.outcome) << c.text;
  // activityId is left empty, matching both inputs below, which omit it.
  const RosterRepair activity = RosterRepair::CompleteActivity{"Library", 2, std::nullopt};
  EXPECT_EQ(read_argument<RosterRepair>(R"({"kind":"completeActivity","activity":"Library","missing":2})"), activity);
  EXPECT_EQ(read_argument<RosterRepair>(R"(["completeActivity","Library",2])"), activity);
}

// A bad tag ends the reading first, then the first bad value in visiting
// order; a missing key only when every value read; surplus elements last.
TEST(TaggedArgumentFailureOrder, TagThenValuesThenMissingKeysThenLength) {
  // In the first row, "activity":5 is a bad value, yet the misspelt tag is reported. activityId:7
  // is reported even though activity is missing. ["dropSessions",5,...] has six values after the
  // tag, one too many, yet the type error at its first value wins.
  const std::vector<Case> cases = {
      {R"({"activity":5,"kind":"completeActivityy"})",
       "unknown variant `completeActivityy`, expected one of `unblockTeacherSlot`, `raiseWeeklyCap`, "
       "`easeDailyMinimum`, `dropSessions`, `addOnCallCover`, `completeActivity`, `addRooms`, `addRoomCapacity`, "
       "`unpinSlot`"},
      {R"({"kind":"completeActivity","missing":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"kind":"completeActivity","missing":1})", "missing field `activity`"},
      {R"({"kind":"completeActivity","missing":1,"activityId":7})",
       "invalid type: integer `7`, expected a formatted UUID string"},
      {R"(["completeActivity",5])", "invalid type: integer `5`, expected a string"},
      {R"(["dropSessions",5,1,null,null,null,null])", "invalid type: integer `5`, expected a string"},
      {R"(["dropSessions","1A",1,null,null,"7",null])",
       "UUID parsing failed: invalid length: expected length 32 for simple format, found 1"},
      {R"(["dropSessions","1A",1,null,null,null,"anything"])", "invalid length 6, expected 5 elements in sequence"},
  };
  for (const Case& c : cases) EXPECT_EQ(argument_outcome<RosterRepair>(c.text), c.outcome) << c.text;
  // In a member record too, the bad subjectId value is reported ahead of the missing classGroupId.
  EXPECT_EQ(argument_outcome<FollowsMemberDto>(R"({"kind":"requirement","subjectId":"bad"})"),
            "UUID parsing failed: invalid length: expected length 32 for simple format, found 3");
}

// This struct is untagged. Unknown keys are ignored. The array form needs the first two values,
// where teacherId may be null but not omitted, and the third is optional. A fourth value fails
// with a message that differs from the tagged variants' message.
TEST(ElectiveAssignmentArgument, Outcomes) {
  // The shared tail of the too-short array messages, which names all three fields even though two
  // suffice.
  const std::string name = "struct ElectiveSubjectAssignmentDto with 3 elements";
  const std::vector<Case> cases = {
      {R"({"subjectId":)" + kUuid + R"(,"teacherId":null})", "ok"},
      {R"({"subjectId":)" + kUuid + R"(,"other":[1,2]})", "ok"},
      {R"({"teacherId":)" + kUuid + "}", "missing field `subjectId`"},
      // Entries in byte order: "coTeacherId" comes before "subjectId".
      {R"({"subjectId":1,"coTeacherId":2})", "invalid type: integer `2`, expected a formatted UUID string"},
      {"[" + kUuid + ",null]", "ok"},
      {"[" + kUuid + ",null," + kOther + "]", "ok"},
      {"[]", "invalid length 0, expected " + name},
      {"[" + kUuid + "]", "invalid length 1, expected " + name},
      {"[" + kUuid + ",null,null,null]", "invalid length 4, expected fewer elements in array"},
      {"7", "invalid type: integer `7`, expected struct ElectiveSubjectAssignmentDto"},
      {"null", "invalid type: null, expected struct ElectiveSubjectAssignmentDto"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(argument_outcome<ElectiveSubjectAssignmentDto>(c.text), c.outcome) << c.text;
  }
  // subjectId is set and both other fields are empty.
  const ElectiveSubjectAssignmentDto plain{kId, std::nullopt, std::nullopt};
  EXPECT_EQ(read_argument<ElectiveSubjectAssignmentDto>(R"({"subjectId":)" + kUuid + R"(,"teacherId":null})"), plain);
  EXPECT_EQ(read_argument<ElectiveSubjectAssignmentDto>("[" + kUuid + ",null]"), plain);
  // A failing element fails the whole list with that element's own message; here the second
  // element is an empty array and therefore too short.
  EXPECT_EQ(argument_outcome<std::vector<ElectiveSubjectAssignmentDto>>("[[" + kUuid + ",null],[]]"),
            "invalid length 0, expected " + name);
}

}  // namespace
