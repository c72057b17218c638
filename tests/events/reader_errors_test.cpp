/*
 * Pins the exact error message read_event_text gives for each input it refuses. Each Refusal pairs
 * an input with its message, and one parameterised test runs three groups of cases. The Framing
 * group covers the event's outer shape and tag, the Payload group covers keys and sequence
 * lengths, and the Values group covers single values. Two further tests build the unknown-tag
 * message from the golden fixture's tags in file order, and require syntax and nesting failures to
 * carry a position.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {
namespace {

// message must match error().message() exactly, so wording, quoting and backticks are all part of
// each case.
struct Refusal {
  const char* what;
  std::string input;
  std::string message;
};

// Two distinct identifiers, so kinds with two identifier keys are not given the same value twice.
const std::string kId = "22222222-2222-4222-8222-222222222201";
const std::string kId2 = "55555555-5555-4555-8555-555555555501";

// A teacherTurnOnCallSet whose count is `count` (raw JSON).
std::string with_count(const std::string& count) {
  // count is spliced in unquoted, so the argument can be any JSON text, such as 3.0, 3e1 or a
  // quoted string.
  return R"({"type":"teacherTurnOnCallSet","teacher_id":")" + kId + R"(","turn_id":")" + kId2 + R"(","count":)" +
         count + "}";
}
// A timeSlotAdded whose start time is `time` (raw JSON).
std::string with_start(const std::string& time) {
  // Only start_time varies; the end time and the other keys are valid, so any refusal comes from
  // the start time.
  return R"({"type":"timeSlotAdded","time_slot_id":")" + kId2 + R"(","day_of_week":"Monday","start_time":)" + time +
         R"(,"end_time":"09:00:00.0","on_call_teachers_required":0,"kind":"Class"})";
}

class RefusedEvent : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedEvent, FailsWithItsExactMessage) {
  const Refusal& c = GetParam();
  auto event = read_event_text(c.input);
  // The streamed text is built only if the assertion fails, that is when an event was read, so the
  // dereference then has a value and shows what was wrongly accepted.
  ASSERT_FALSE(event) << to_compact_text(*event);
  EXPECT_EQ(event.error().message(), c.message);
}

// The input must be an object or an array with a string tag. An empty array reports a missing
// `type` because the tag is its first element. A repeated "type" is refused even when both name
// the same kind. A bare string, number or null is refused as not an internally tagged enum.
INSTANTIATE_TEST_SUITE_P(
    Framing, RefusedEvent,
    testing::Values(
        Refusal{"object without type", R"({"teacher_id":"x"})", "missing field `type`"},
        Refusal{"empty sequence", "[]", "missing field `type`"},
        Refusal{"type twice, same kind",
                R"({"type":"teacherRemoved","teacher_id":")" + kId + R"(","type":"teacherRemoved"})",
                "duplicate field `type`"},
        Refusal{"tag as a number", R"({"type":26})", "invalid type: integer `26`, expected variant identifier"},
        Refusal{"tag as a boolean", R"({"type":true})", "invalid type: boolean `true`, expected variant identifier"},
        Refusal{"tag as null", R"({"type":null})", "invalid type: null, expected variant identifier"},
        Refusal{"tag as an array", R"({"type":["x"]})", "invalid type: sequence, expected variant identifier"},
        Refusal{"tag as a number in the sequence form", "[26]",
                "invalid type: integer `26`, expected variant identifier"},
        Refusal{"a string in place of the event", R"("teacherRemoved")",
                "invalid type: string \"teacherRemoved\", expected internally tagged enum SchoolEvent"},
        Refusal{"a number in place of the event", "5",
                "invalid type: integer `5`, expected internally tagged enum SchoolEvent"},
        Refusal{"null in place of the event", "null",
                "invalid type: null, expected internally tagged enum SchoolEvent"}));

// Unknown keys are skipped, so a misnamed key shows up as its correct name missing. Missing keys
// are reported in declaration order, so teacher_id before turn_id even when count is present. A
// sequence that is too long reports the kind's key count. One that is too short reports a length
// and the full key count: id and name alone give 4 for the nine-key activity, because code and
// colour count as given before weekly hours.
INSTANTIATE_TEST_SUITE_P(
    Payload, RefusedEvent,
    testing::Values(
        Refusal{"missing required key", R"({"type":"teacherRemoved"})", "missing field `teacher_id`"},
        Refusal{"first missing key in declaration order", R"({"type":"teacherTurnOnCallSet","count":1})",
                "missing field `teacher_id`"},
        Refusal{"payload key twice", R"({"type":"teacherRenamed","teacher_id":")" + kId + R"(","to":"a","to":"b"})",
                "duplicate field `to`"},
        Refusal{"misnamed key is unknown, the right one missing",
                R"({"type":"electiveBlockWeeklySlotsSet","block_id":")" + kId + R"(","weekly_slots_required":3})",
                "missing field `weekly_slots`"},
        Refusal{"name in place of to", R"({"type":"followsGroupRenamed","group_id":")" + kId + R"(","name":"x"})",
                "missing field `to`"},
        Refusal{"null for a required key", R"({"type":"teacherRenamed","teacher_id":")" + kId + R"(","to":null})",
                "invalid type: null, expected a string"},
        Refusal{"sequence without the one key", R"(["teacherRemoved"])",
                "invalid length 0, expected struct variant SchoolEvent::TeacherRemoved with 1 element"},
        Refusal{"sequence with a key too many", R"(["subjectRemoved",")" + kId + R"(",")" + kId + R"("])",
                "invalid length 2, expected 1 element in sequence"},
        Refusal{"sequence ending before a required key", R"(["subjectCreated",")" + kId + R"("])",
                "invalid length 1, expected struct variant SchoolEvent::SubjectCreated with 5 elements"},
        Refusal{"sequence gap of optional keys before a required one",
                R"(["complementaryActivityCreated",")" + kId + R"(","Tutoria",null])",
                "invalid length 4, expected struct variant SchoolEvent::ComplementaryActivityCreated with 9 elements"},
        // Code and colour may be left out in the middle of the sequence: the
        // length reported is that of the first required value missing.
        Refusal{"creation sequence of the identifier only", R"(["complementaryActivityCreated",")" + kId + R"("])",
                "invalid length 1, expected struct variant SchoolEvent::ComplementaryActivityCreated with 9 elements"},
        Refusal{"creation sequence of identifier and name",
                R"(["complementaryActivityCreated",")" + kId + R"(","Tutoria"])",
                "invalid length 4, expected struct variant SchoolEvent::ComplementaryActivityCreated with 9 elements"},
        Refusal{"creation sequence ending after the colour",
                R"(["complementaryActivityCreated",")" + kId + R"(","Tutoria","TUT","#0891b2"])",
                "invalid length 4, expected struct variant SchoolEvent::ComplementaryActivityCreated with 9 elements"},
        Refusal{"creation sequence ending after the weekly hours",
                R"(["complementaryActivityCreated",")" + kId + R"(","Tutoria",null,null,2])",
                "invalid length 5, expected struct variant SchoolEvent::ComplementaryActivityCreated with 9 elements"},
        Refusal{"creation sequence one value short",
                R"(["complementaryActivityCreated",")" + kId + R"(","Tutoria",null,null,2,false,[],true])",
                "invalid length 8, expected struct variant SchoolEvent::ComplementaryActivityCreated with 9 elements"},
        Refusal{"sequence of a five-key kind with four values",
                R"(["followsGroupAdded",")" + kId + R"(","n",{"kind":"electiveBlock","blockId":")" + kId +
                    R"("},{"kind":"electiveBlock","blockId":")" + kId + R"("}])",
                "invalid length 4, expected struct variant SchoolEvent::FollowsGroupAdded with 5 elements"},
        Refusal{"kind without payload given an element", R"(["classAssignmentsCleared",1])",
                "invalid length 1, expected 0 elements in sequence"}));

// Numbers are not coerced: 2147483648 exceeds i32, 3.0 and 3e1 are floats (the latter shown as
// 30.0), and text is refused. Event times need seconds and a fraction of at most nine digits; hour
// 24 fails in both text and array form. Days take a name, an index below 7 or a one-key map with a
// null value. An empty optional colour is refused as a bad colour, and variant names are case
// sensitive.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedEvent,
    testing::Values(
        Refusal{"count above i32", with_count("2147483648"), "invalid value: integer `2147483648`, expected i32"},
        Refusal{"count below i32", with_count("-2147483649"), "invalid value: integer `-2147483649`, expected i32"},
        Refusal{"count written 3.0", with_count("3.0"), "invalid type: floating point `3.0`, expected i32"},
        Refusal{"count with an exponent", with_count("3e1"), "invalid type: floating point `30.0`, expected i32"},
        Refusal{"count as text", with_count("\"3\""), "invalid type: string \"3\", expected i32"},
        Refusal{"version below zero", R"({"type":"stateRestored","to_version":-1,"memento":{}})",
                "invalid value: integer `-1`, expected u64"},
        Refusal{"version written 3.0", R"({"type":"stateRestored","to_version":3.0,"memento":{}})",
                "invalid type: floating point `3.0`, expected u64"},
        Refusal{"identifier text the parser refuses",
                R"({"type":"teacherRemoved","teacher_id":"22222222-2222-4222-8222-22222222220"})",
                "UUID parsing failed: invalid group length in group 4: expected 12, found 11"},
        Refusal{"identifier as a number", R"({"type":"teacherRemoved","teacher_id":7})",
                "invalid type: integer `7`, expected a formatted UUID string"},
        Refusal{"short colour", R"({"type":"subjectColorChanged","subject_id":")" + kId + R"(","color":"#abc"})",
                "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB"},
        Refusal{"empty optional colour",
                R"({"type":"subjectCreated","subject_id":")" + kId + R"(","name":"n","color":""})",
                "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB"},
        Refusal{"null required colour", R"({"type":"subjectColorChanged","subject_id":")" + kId + R"(","color":null})",
                "invalid type: null, expected a string"},
        Refusal{"time without seconds", with_start(R"("08:00")"), "a character literal was not valid"},
        Refusal{"time without fraction", with_start(R"("08:00:00")"), "a character literal was not valid"},
        Refusal{"time with a tenth fraction digit", with_start(R"("08:00:00.0000000000")"),
                "unexpected trailing characters; the end of input was expected"},
        Refusal{"hour 24", with_start(R"("24:00:00.0")"), "the 'hour' component could not be parsed"},
        Refusal{"time array with hour 24", with_start("[24,0,0,0]"), "invalid hour, expected an in-range value"},
        Refusal{"time array of two", with_start("[8,0]"), "expected second"},
        Refusal{"time array of five", with_start("[8,0,0,0,0]"), "invalid length 5, expected 4 elements in sequence"},
        Refusal{"time as null", with_start("null"), "invalid type: null, expected a `Time`"},
        Refusal{"day index out of range",
                R"({"type":"dayTimeSlotsCopied","from_day":7,"to_days":[],"generated_ids":[]})",
                "invalid value: integer `7`, expected variant index 0 <= i < 7"},
        Refusal{"day as a boolean", R"({"type":"dayTimeSlotsCopied","from_day":true,"to_days":[],"generated_ids":[]})",
                "invalid type: boolean `true`, expected string or map"},
        Refusal{"day as an object of two days",
                R"({"type":"dayTimeSlotsCopied","from_day":{"Monday":null,"Friday":null},"to_days":[],)"
                R"("generated_ids":[]})",
                "invalid value: map, expected map with a single key"},
        Refusal{"day as an object with a value",
                R"({"type":"dayTimeSlotsCopied","from_day":{"Monday":1},"to_days":[],)"
                R"("generated_ids":[]})",
                "invalid type: integer `1`, expected unit"},
        Refusal{
            "scheduling with a capital",
            R"({"type":"complementaryActivitySchedulingSet","activity_id":")" + kId + R"(","scheduling":"Together"})",
            "unknown variant `Together`, expected `independent` or `together`"},
        Refusal{"level in lower case",
                R"({"type":"teacherSlotAvoidanceSet","teacher_id":")" + kId + R"(","time_slot_id":")" + kId2 +
                    R"(","level":"blocked"})",
                "unknown variant `blocked`, expected one of `Soft`, `Strong`, `Blocked`"},
        Refusal{"flag as a number",
                R"({"type":"followsGroupAllowBreakSet","group_id":")" + kId + R"(","allow_break":0})",
                "invalid type: integer `0`, expected a boolean"},
        Refusal{"list as text",
                R"({"type":"classGroupSlotBlocksSet","class_group_id":")" + kId +
                    R"(","time_slot_ids":"x","blocked":true})",
                "invalid type: string \"x\", expected a sequence"},
        Refusal{"one bad list element", R"({"type":"turnsReordered","ordered_ids":[")" + kId + R"(",1]})",
                "invalid type: integer `1`, expected a formatted UUID string"},
        Refusal{"objectives as null", R"({"type":"rosteringObjectivesSet","objectives":null})",
                "invalid type: null, expected struct RosteringObjectives"},
        Refusal{"fixed blocks without blocks",
                R"({"type":"electiveBlockBlockPatternSet","block_id":")" + kId +
                    R"(","block_pattern":{"kind":"fixedBlocks"}})",
                "missing field `blocks`"},
        Refusal{"block length above 255",
                R"({"type":"electiveBlockBlockPatternSet","block_id":")" + kId +
                    R"(","block_pattern":{"kind":"fixedBlocks","blocks":[256]}})",
                "invalid value: integer `256`, expected u8"},
        Refusal{"pin without its identifiers", R"({"type":"rosterSlotsPinned","pins":[{"kind":"session"}]})",
                "missing field `classGroupId`"},
        Refusal{"restored snapshot without its schedule",
                R"({"type":"stateRestored","to_version":3,"memento":{"id":")" + kId +
                    R"(","name":"E","subjects":[],"teachers":[],"classGroups":[]}})",
                "missing field `schedule`"},
        Refusal{"member of unknown kind",
                R"({"type":"simultaneousGroupMembersSet","group_id":")" + kId + R"(","members":[{"kind":"x"}]})",
                "unknown variant `x`, expected `requirement` or `electiveBlock`"}));

// The unknown-tag message lists every tag of the catalogue in declaration
// order; the golden log holds one line per kind in that order.
TEST(RefusedEventTag, UnknownTagListsAllNinetyTwoTags) {
  // The expected list is built from the fixture in file order, so the message must list the tags
  // in the same order as the golden log.
  std::ifstream golden(std::string(QUORVEL_TEST_FIXTURES) + "/all_kinds.jsonl");
  std::string expected = "unknown variant `TeacherRenamed`, expected one of ";
  std::size_t count = 0;
  for (std::string line; std::getline(golden, line); ++count) {
    if (count > 0) expected += ", ";
    expected += "`" + nlohmann::json::parse(line)["type"].get<std::string>() + "`";
  }
  // Checked after the loop, so a missing fixture fails here rather than comparing against a bare
  // prefix.
  ASSERT_EQ(count, 92u);

  // Tags are case sensitive: only the lower-case teacherRenamed exists, so the capitalised form is
  // unknown.
  auto event = read_event_text(R"({"type":"TeacherRenamed","teacher_id":")" + kId + R"(","to":"x"})");
  ASSERT_FALSE(event);
  EXPECT_EQ(event.error().message(), expected);
  // These literal ends do not depend on the fixture, so they would still catch a fixture and
  // catalogue reordered in the same way.
  EXPECT_TRUE(event.error().message().starts_with(
      "unknown variant `TeacherRenamed`, expected one of `schoolRenamed`, `rosteringObjectivesSet`, `stateRestored`,"));
  EXPECT_TRUE(event.error().message().ends_with("`followsGroupAllowBreakSet`, `followsGroupRemoved`"));
}

TEST(RefusedEventText, SyntaxErrorsAndNestingBeyondTheLimitFailWithAPosition) {
  // The four inputs are a trailing comma, a missing colon, 200 nested empty arrays and empty text.
  // The nested arrays are well formed, so their failure must come from the nesting limit, not from
  // syntax.
  for (const std::string& text : {std::string(R"({"type":"teacherRemoved",})"), std::string("{\"type\" \"x\"}"),
                                  std::string(200, '[') + std::string(200, ']'), std::string("")}) {
    auto event = read_event_text(text);
    ASSERT_FALSE(event) << text;
    // Unlike the value errors above, these come with a position in the text, which has_position
    // reports.
    EXPECT_TRUE(event.error().has_position()) << event.error().message();
  }
}

}  // namespace
}  // namespace quorvel_domain::school::events
