/*
 * Tests reading a RosterEditCommand argument, a tagged variant with six edit kinds, through
 * read_argument. Each edit is accepted either as an object with a "kind" tag and named fields, or
 * as an array with the tag first and the fields after it by position. Session references and slot
 * references nested inside accept the same two forms. The outcomes pin the messages for bad tags,
 * missing fields and wrong array lengths. Times are left as unchecked text at this stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/roster_edit/roster_edit_command.hpp"
#include "argument_reading.hpp"
#include "common/uuid.hpp"

namespace {

using quorvel_application::roster_edit::RosterEditCommand;
using quorvel_application::roster_edit::RosterSessionRef;
using quorvel_application::roster_edit::SlotRef;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using namespace quorvel_test;

// kId is the Uuid that kUuid reads to, so one id fills every id field of the expected values.
const Uuid kId = *Uuid::parse(kUuidText);
// A slot in object form, reused wherever an edit needs a slot.
const std::string kSlot = R"({"dayOfWeek":"Tuesday","start":"09:00","end":"09:55"})";
// An assignment session reference that uses the same id for class group and subject.
const std::string kAssignment =
    R"({"kind":"assignment","classGroupId":)" + kUuid + R"(,"subjectId":)" + kUuid + R"(,"slot":)" + kSlot + "}";
// The six tags in variant order, as the unknown-variant message lists them.
const std::string kSixTags =
    "one of `swapRooms`, `moveToRoom`, `assignOnCall`, `unassignOnCall`, `assignComplementary`, "
    "`unassignComplementary`";
// The seven accepted day names, as the unknown-variant message for a day lists them.
const std::string kSevenDays = "one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, `Saturday`, `Sunday`";

// Builds an object-form edit from a tag and its members. An empty members string gives just
// {"kind":"..."}, which the outcome cases use for tag-only errors.
std::string edit(const std::string& kind, const std::string& members) {
  return R"({"kind":")" + kind + "\"" + (members.empty() ? "" : "," + members) + "}";
}

// The object form with a nested assignment session reads to the same value as a directly built
// MoveToRoom, with every id equal to kId.
TEST(RosterEditArgument, ReadsTheInterfacesMoveToRoom) {
  const auto command =
      read_argument<RosterEditCommand>(edit("moveToRoom", R"("session":)" + kAssignment + R"(,"roomId":)" + kUuid));
  ASSERT_TRUE(command.has_value()) << command.error();
  const SlotRef slot{DayOfWeek::Tuesday, "09:00", "09:55"};
  EXPECT_EQ(*command,
            RosterEditCommand(RosterEditCommand::MoveToRoom{RosterSessionRef::Assignment{kId, kId, slot}, kId}));
}

// Each pair gives one edit in object form and in array form, and the two must read equal. The
// moveToRoom pair also writes its session and slot as arrays, while other pairs keep kSlot as an
// object inside an array edit, so the two forms can be mixed at each level.
TEST(RosterEditArgument, EveryVariantInObjectAndArrayForm) {
  const std::string elective =
      R"({"kind":"electiveSubject","blockId":)" + kUuid + R"(,"subjectId":)" + kUuid + R"(,"slot":)" + kSlot + "}";
  const std::vector<std::pair<std::string, std::string>> forms = {
      {edit("swapRooms", R"("a":)" + kAssignment + R"(,"b":)" + elective),
       R"(["swapRooms",)" + kAssignment + "," + elective + "]"},
      {edit("moveToRoom", R"("session":)" + elective + R"(,"roomId":)" + kUuid),
       R"(["moveToRoom",["electiveSubject",)" + kUuid + "," + kUuid + R"(,["Tuesday","09:00","09:55"]],)" + kUuid +
           "]"},
      {edit("assignOnCall", R"("slot":)" + kSlot + R"(,"teacherId":)" + kUuid),
       R"(["assignOnCall",)" + kSlot + "," + kUuid + "]"},
      {edit("unassignOnCall", R"("slot":)" + kSlot + R"(,"teacherId":)" + kUuid),
       R"(["unassignOnCall",)" + kSlot + "," + kUuid + "]"},
      {edit("assignComplementary", R"("slot":)" + kSlot + R"(,"teacherId":)" + kUuid + R"(,"activityId":)" + kUuid),
       R"(["assignComplementary",)" + kSlot + "," + kUuid + "," + kUuid + "]"},
      {edit("unassignComplementary", R"("slot":)" + kSlot + R"(,"teacherId":)" + kUuid + R"(,"activityId":)" + kUuid),
       R"(["unassignComplementary",)" + kSlot + "," + kUuid + "," + kUuid + "]"},
  };
  std::size_t variant = 0;
  for (const auto& [object, array] : forms) {
    const auto from_object = read_argument<RosterEditCommand>(object);
    const auto from_array = read_argument<RosterEditCommand>(array);
    ASSERT_TRUE(from_object.has_value()) << object << ": " << from_object.error();
    ASSERT_TRUE(from_array.has_value()) << array << ": " << from_array.error();
    EXPECT_EQ(*from_object, *from_array) << array;
    // index() must equal the pair's position, so the list order must follow the variant order of
    // RosterEditCommand.
    EXPECT_EQ(from_object->index(), variant++) << object;
  }
}

// An empty array reports a missing `kind` just like an object without one. Tags are matched by
// name and case, so "SwapRooms" and the integer 0 are both refused. An unknown extra field such as
// blockId on an assignment is ignored. An array that is too short reports the struct's element
// count. One that is too long reports the count after the tag, so unassignOnCall with three fields
// says it expects 2.
TEST(RosterEditArgument, Outcomes) {
  // Ends at the "slot" key, so each slot case appends only the slot value to a teacherId.
  const std::string slot_on_call = R"("teacherId":)" + kUuid + R"(,"slot":)";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"teacherId":)" + kUuid + "}", "missing field `kind`"},
      {"[]", "missing field `kind`"},
      {"null", "invalid type: null, expected internally tagged enum RosterEditCommand"},
      {R"("swapRooms")", R"(invalid type: string "swapRooms", expected internally tagged enum RosterEditCommand)"},
      {edit("SwapRooms", ""), "unknown variant `SwapRooms`, expected " + kSixTags},
      {R"({"kind":0})", "invalid type: integer `0`, expected variant identifier"},
      {edit("assignOnCall", R"("slot":)" + kSlot), "missing field `teacherId`"},
      {edit("assignComplementary", R"("slot":)" + kSlot + R"(,"teacherId":)" + kUuid), "missing field `activityId`"},
      {edit("moveToRoom", R"("session":)" + kAssignment + R"(,"roomId":"room 5")"),
       "UUID parsing failed: invalid character: expected an optional prefix of `urn:uuid:` followed by "
       "[0-9a-fA-F-], found `r` at 1"},
      // "b" is read after a valid "a" and lacks its slot.
      {edit("swapRooms", R"("a":)" + kAssignment + R"(,"b":{"kind":"assignment","classGroupId":)" + kUuid +
                             R"(,"subjectId":)" + kUuid + "}"),
       "missing field `slot`"},
      {edit("moveToRoom", R"("roomId":)" + kUuid + R"(,"session":{"kind":"assignment","blockId":)" + kUuid +
                              R"(,"classGroupId":)" + kUuid + R"(,"subjectId":)" + kUuid + R"(,"slot":)" + kSlot + "}"),
       "ok"},
      {edit("moveToRoom", R"("roomId":)" + kUuid + R"(,"session":{"kind":"electiveSubject","subjectId":)" + kUuid +
                              R"(,"slot":)" + kSlot + "}"),
       "missing field `blockId`"},
      {edit("moveToRoom", R"("roomId":)" + kUuid + R"(,"session":{"kind":"Assignment"})"),
       "unknown variant `Assignment`, expected `assignment` or `electiveSubject`"},
      // Tags inside the held content are names only too.
      {edit("moveToRoom", R"("roomId":)" + kUuid + R"(,"session":[0,)" + kUuid + "," + kUuid + "," + kSlot + "]"),
       "invalid type: integer `0`, expected variant identifier"},
      {edit("moveToRoom", R"("roomId":)" + kUuid + R"(,"session":7)"),
       "invalid type: integer `7`, expected internally tagged enum RosterSessionRef"},
      {edit("moveToRoom", R"("roomId":)" + kUuid + R"(,"session":["assignment",)" + kUuid + "," + kUuid + "]"),
       "invalid length 2, expected struct variant RosterSessionRef::Assignment with 3 elements"},
      {R"(["moveToRoom",)" + kAssignment + "]",
       "invalid length 1, expected struct variant RosterEditCommand::MoveToRoom with 2 elements"},
      {R"(["assignComplementary",)" + kSlot + "," + kUuid + "]",
       "invalid length 2, expected struct variant RosterEditCommand::AssignComplementary with 3 elements"},
      {R"(["unassignOnCall",)" + kSlot + "," + kUuid + "," + kUuid + "]",
       "invalid length 3, expected 2 elements in sequence"},
      // The slot reference.
      {edit("unassignOnCall", slot_on_call + R"({"dayOfWeek":"Monday","start":"09:00"})"), "missing field `end`"},
      {edit("unassignOnCall", slot_on_call + R"({"end":"09:00"})"), "missing field `dayOfWeek`"},
      {edit("unassignOnCall", slot_on_call + R"({"dayOfWeek":"Monday","end":"09:00"})"), "missing field `start`"},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":"monday","start":"09:00","end":"09:55"})"),
       "unknown variant `monday`, expected " + kSevenDays},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":{"Monday":null},"start":"09:00","end":"09:55"})"), "ok"},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":{"Monday":{}},"start":"09:00","end":"09:55"})"),
       "invalid type: map, expected unit"},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":{},"start":"09:00","end":"09:55"})"),
       "invalid value: map, expected map with a single key"},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":0,"start":"09:00","end":"09:55"})"),
       "invalid type: integer `0`, expected string or map"},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":"Monday","start":900,"end":"09:55"})"),
       "invalid type: integer `900`, expected a string"},
      // Times stay texts here; an unreadable one fails when the edit is resolved.
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":"Monday","start":"9:00","end":"09:00:00.0"})"), "ok"},
      {edit("assignOnCall", slot_on_call + R"({"dayOfWeek":"Monday","start":"soon","end":""})"), "ok"},
      {edit("assignOnCall", slot_on_call + R"(["Friday","10:00","10:55"])"), "ok"},
      {edit("assignOnCall", slot_on_call + R"(["Friday","10:00"])"),
       "invalid length 2, expected struct SlotRef with 3 elements"},
      {edit("assignOnCall", slot_on_call + R"(["Friday","10:00","10:55","11:00"])"),
       "invalid length 4, expected 3 elements in sequence"},
      {edit("assignOnCall", slot_on_call + R"("Friday 10:00")"),
       R"(invalid type: string "Friday 10:00", expected struct SlotRef)"},
  };
  // Every case is checked through argument_outcome, so a successful read shows as "ok" and any
  // failure as its exact message.
  for (const auto& [text, outcome] : cases) EXPECT_EQ(argument_outcome<RosterEditCommand>(text), outcome) << text;
}

// Both slot forms yield the same SlotRef. get_if picks out the AssignOnCall alternative so that
// its slot field can be compared directly.
TEST(RosterEditArgument, AnArraySlotReadsLikeTheObjectForm) {
  const auto object = read_argument<RosterEditCommand>(edit(
      "assignOnCall", R"("teacherId":)" + kUuid + R"(,"slot":{"dayOfWeek":"Friday","start":"10:00","end":"10:55"})"));
  const auto array = read_argument<RosterEditCommand>(
      edit("assignOnCall", R"("teacherId":)" + kUuid + R"(,"slot":["Friday","10:00","10:55"])"));
  ASSERT_TRUE(object.has_value());
  ASSERT_TRUE(array.has_value());
  EXPECT_EQ(*object, *array);
  EXPECT_EQ(object->get_if<RosterEditCommand::AssignOnCall>()->slot, (SlotRef{DayOfWeek::Friday, "10:00", "10:55"}));
}

}  // namespace
