/*
 * Checks that a school snapshot read from JSON text is accepted or refused the same way on both
 * reading paths, with exact error messages. Inputs are built by snapshot_text, which swaps or
 * appends keys on a six-key base, and by small builders for teachers, slots, requirements,
 * electives and group members. Each text goes through read_snapshot on Path::Direct, which reads
 * text straight into a record, and on Path::Buffered, which parses it to a tree first. Refusal
 * tables run through expect_refused_on_both_paths, and accepted texts go through read_on before
 * their records are compared or their defaults inspected. Some tests write a record back out and
 * check key order, escaping and formatting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complete_school.hpp"
#include "snapshot_text.hpp"

namespace memento = quorvel_domain::memento;
namespace school = quorvel_domain::school;
using namespace snapshot_test;

namespace {

// Identifiers are quoted JSON string literals, so they splice straight into text. kId equals the
// id snapshot_text writes by default, so hand-built texts here can equal the default snapshot.
const std::string kId = "\"5c000000-0000-4000-8000-000000000001\"";
const std::string kA = "\"a0000000-0000-4000-8000-000000000001\"";
// kB differs from kA, so records holding two ids, such as a subject requirement or an avoidance,
// keep them apart.
const std::string kB = "\"b0000000-0000-4000-8000-000000000002\"";

// Wraps one JSON element in a list: list_of("5") gives "[5]".
std::string list_of(const std::string& element) { return "[" + element + "]"; }

// One row of a refusal table: a label for the trace, the input text and the exact message both
// paths must give.
struct Refusal {
  const char* what;
  std::string text;
  std::string error;
};

// Every refusal here is worded alike on both paths.
void expect_refused_on_both_paths(const std::vector<Refusal>& table) {
  // Each row runs on both paths. The trace labels a failure like "name null (buffered)".
  for (const Refusal& c : table) {
    for (Path path : {Path::Direct, Path::Buffered}) {
      SCOPED_TRACE(testing::Message() << c.what << " (" << path_name(path) << ")");
      auto read = read_snapshot(c.text, path);
      // A fatal failure returns from this helper and skips the later rows. It also keeps error()
      // from being called on a record that was read.
      ASSERT_FALSE(read.has_value());
      EXPECT_EQ(read.error().message(), c.error);
    }
  }
}

// Expects the read to succeed and prints the error text if it fails. It then falls back to a
// default record so the test keeps going, and later comparisons fail instead of crashing.
memento::SchoolMemento read_on(const std::string& text, Path path) {
  auto read = read_snapshot(text, path);
  EXPECT_TRUE(read.has_value()) << read.error().to_string();
  return read.value_or(memento::SchoolMemento{});
}

}  // namespace

TEST(SnapshotReading, TopLevelRefusals) {
  // Some rows need care. "first missing key" lacks both id and schedule but names only id, the
  // first missing one in field order. The array rows count against 17 values even though fewer are
  // required. A malformed list element is reported like a top-level field.
  expect_refused_on_both_paths({
      {"not a record", "\"school\"", "invalid type: string \"school\", expected struct SchoolMemento"},
      {"name missing", "{\"id\":" + kId + ",\"subjects\":[],\"teachers\":[],\"classGroups\":[],\"schedule\":{}}",
       "missing field `name`"},
      {"first missing key in table order", "{\"name\":\"S\",\"subjects\":[],\"teachers\":[],\"classGroups\":[]}",
       "missing field `id`"},
      {"repeated key with equal values", snapshot_text({{"turns", "[]"}, {"turns", "[]"}}), "duplicate field `turns`"},
      {"repeated required key", snapshot_text({{"name", "\"A\""}, {"name", "\"A\""}}), "duplicate field `name`"},
      {"rooms null", snapshot_text({{"rooms", "null"}}), "invalid type: null, expected a sequence"},
      {"objectives null", snapshot_text({{"rosteringObjectives", "null"}}),
       "invalid type: null, expected struct RosteringObjectives"},
      {"name null", snapshot_text({{"name", "null"}}), "invalid type: null, expected a string"},
      {"schedule a list", snapshot_text({{"schedule", "5"}}),
       "invalid type: integer `5`, expected struct BellScheduleMemento"},
      {"identifier a number", snapshot_text({{"id", "5"}}),
       "invalid type: integer `5`, expected a formatted UUID string"},
      {"identifier not a UUID", snapshot_text({{"id", "\"school\""}}),
       "UUID parsing failed: invalid character: expected an optional prefix of `urn:uuid:` followed by "
       "[0-9a-fA-F-], found `s` at 1"},
      {"five array values", "[" + kId + ",\"S\",[],[],[]]",
       "invalid length 5, expected struct SchoolMemento with 17 elements"},
      {"an element of a list", snapshot_text({{"departments", "[{\"id\":" + kA + "}]"}}), "missing field `name`"},
  });
}

TEST(SnapshotReading, OnlyTheRequiredKeysGiveEmptyListsAndTheDefaultObjectives) {
  for (Path path : {Path::Direct, Path::Buffered}) {
    // The six keys from snapshot_text alone are enough. Every other list reads empty, and the
    // objectives equal a default-constructed RosteringObjectives.
    const memento::SchoolMemento m = read_on(snapshot_text(), path);
    EXPECT_EQ(m.name, "IES");
    EXPECT_TRUE(m.rooms.empty() && m.electives.empty() && m.turns.empty() && m.roster_pins.empty() &&
                m.complementary_activities.empty() && m.schedule.time_slots.empty());
    EXPECT_EQ(m.rostering_objectives, school::RosteringObjectives{});
  }
}

TEST(SnapshotReading, RecordWithOnlyItsRequiredKeysIsWrittenWithAllSeventeen) {
  std::string text;
  // The pretty form writes all 17 keys in a fixed order with two-space indentation. Only the head
  // and tail are compared, so the body of the objectives record is not pinned here.
  read_on(snapshot_text(), Path::Direct).serialize_pretty(text);
  // The empty schedule object "{}" comes back with its timeSlots list written out.
  const std::string head =
      "{\n  \"id\": \"5c000000-0000-4000-8000-000000000001\",\n  \"name\": \"IES\",\n  \"subjects\": [],\n"
      "  \"teachers\": [],\n  \"classGroups\": [],\n  \"schedule\": {\n    \"timeSlots\": []\n  },\n"
      "  \"rooms\": [],\n  \"electives\": [],\n  \"simultaneousGroups\": [],\n  \"followsGroups\": [],\n"
      "  \"teacherSlotAvoidances\": [],\n  \"departments\": [],\n  \"classGroupSlotBlocks\": [],\n"
      "  \"rosterPins\": [],\n  \"rosteringObjectives\": {\n";
  const std::string tail = "  },\n  \"complementaryActivities\": [],\n  \"turns\": []\n}";
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(SnapshotReading, KeysInAnyOrderAndUnknownKeysReadTheSameRecord) {
  // The six required keys in reverse order must read the same as the default text.
  const std::string reordered =
      "{\"turns\":[],\"schedule\":{},\"classGroups\":[],\"teachers\":[],\"subjects\":[],"
      "\"name\":\"IES\",\"id\":" +
      kId + "}";
  // Unknown keys are skipped, even one repeated or holding nested values, although a repeated
  // known key is refused. "Name" differs from "name" only by case and is skipped too, so key
  // matching is case-sensitive.
  const std::string unknown = snapshot_text(
      {{"extra", "{\"deep\":[1,{\"x\":null}]}"}, {"extra", "[[],{}]"}, {"Name", "5"}, {"scheduling", "\"together\""}});
  for (Path path : {Path::Direct, Path::Buffered}) {
    EXPECT_EQ(read_on(reordered, path), read_on(snapshot_text(), path));
    EXPECT_EQ(read_on(unknown, path), read_on(snapshot_text(), path));
  }
}

TEST(SnapshotReading, ArrayFormNeedsTheSixRequiredValues) {
  // The array form takes the values in field order: id, name, subjects, teachers, classGroups and
  // schedule. With only these six, the other eleven take their defaults.
  const std::string six = "[" + kId + ",\"IES\",[],[],[],{}]";
  // Eighteen values are one more than the record's 17 fields.
  const std::string eighteen = "[" + kId + ",\"IES\",[],[],[],{},[],[],[],[],[],[],[],[],{},[],[],[]]";
  for (Path path : {Path::Direct, Path::Buffered}) {
    EXPECT_EQ(read_on(six, path), read_on(snapshot_text(), path));
  }
  // Surplus values are refused on both paths, in each path's own words.
  EXPECT_EQ(read_snapshot(eighteen, Path::Direct).error().message(), "trailing characters");
  // The buffered path sees the whole array at once and reports its length. The direct path stops
  // after 17 values and then finds leftover text.
  EXPECT_EQ(read_snapshot(eighteen, Path::Buffered).error().message(),
            "invalid length 18, expected 17 elements in sequence");
}

TEST(SnapshotReading, IdentifiersInEveryAcceptedFormAreWrittenBackLowerCaseHyphenated) {
  // Four accepted spellings of the default id: upper case, without hyphens, in braces and with the
  // urn:uuid: prefix.
  for (const char* form :
       {"\"5C000000-0000-4000-8000-000000000001\"", "\"5c000000000040008000000000000001\"",
        "\"{5c000000-0000-4000-8000-000000000001}\"", "\"urn:uuid:5c000000-0000-4000-8000-000000000001\""}) {
    SCOPED_TRACE(form);
    std::string text;
    read_on(snapshot_text({{"id", form}}), Path::Direct).serialize_compact(text);
    // 44 characters cover {"id":" (7), the 36-character UUID and its closing quote. Every form
    // must come back as the same lower-case hyphenated text.
    EXPECT_EQ(text.substr(0, 44), "{\"id\":\"5c000000-0000-4000-8000-000000000001\"");
  }
}

TEST(SnapshotReading, DirectReadingTakesOnlyWhitespaceAfterTheRecordAndNamesWhereItStopped) {
  // Spaces, newline and tab after the closing brace are accepted, but any other character fails
  // the direct read.
  EXPECT_TRUE(read_snapshot(snapshot_text() + " \n\t", Path::Direct).has_value());
  EXPECT_FALSE(read_snapshot(snapshot_text() + " x", Path::Direct).has_value());

  auto bad = read_snapshot("{\n  \"id\": " + kId + ",\n  \"name\": true\n}", Path::Direct);
  ASSERT_FALSE(bad.has_value());
  // Line and column are one-based.
  EXPECT_EQ(bad.error().line(), 3) << bad.error().to_string();
  // Column 14 is the last letter of true: two spaces, the six-character quoted key, the colon and
  // a space fill columns 1 to 10, then t, r, u and e fill 11 to 14.
  EXPECT_EQ(bad.error().column(), 14);
}

TEST(SnapshotReading, TextsWithQuotesTabsAndAccentsRoundTrip) {
  memento::SchoolMemento m = read_on(snapshot_text(), Path::Direct);
  // The name holds a double quote, a tab, an apostrophe, a backslash, a slash and non-ASCII
  // letters.
  m.name = "Institut \"Sant\tJosep\" d'Alcoi\\ñ/é";
  std::string text;
  m.serialize_compact(text);
  // The quote and backslash are escaped and the tab is written as \t. The apostrophe, slash and
  // accented letters are written unchanged.
  EXPECT_NE(text.find(R"("name":"Institut \"Sant\tJosep\" d'Alcoi\\ñ/é")"), std::string::npos);
  for (Path path : {Path::Direct, Path::Buffered}) EXPECT_EQ(read_on(text, path), m);
}

namespace {

// A teacher with only its three required keys. `extra` is raw JSON spliced before the closing
// brace and must begin with a comma.
std::string teacher(const std::string& extra = "") {
  return "{\"id\":" + kA + ",\"idCard\":\"1\",\"fullName\":\"Ana\"" + extra + "}";
}
std::string slot(const std::string& extra = "") {
  // A time slot with its four required keys. `extra` works as in teacher().
  return "{\"id\":" + kA + ",\"dayOfWeek\":\"Monday\",\"startTime\":\"08:00\",\"endTime\":\"09:00\"" + extra + "}";
}
std::string slot_starting(const std::string& start) {
  // The start time is raw JSON rather than a string, so cases can pass a number or a malformed
  // time.
  return list_of("{\"id\":" + kA + ",\"dayOfWeek\":\"Monday\",\"startTime\":" + start + ",\"endTime\":\"09:00\"}");
}
std::string schedule_of(const std::string& slot_json) { return "{\"timeSlots\":" + list_of(slot_json) + "}"; }
std::string requirement(const std::string& extra = "") {
  // A class group with one weekly requirement of subject kB. `extra` is spliced into that
  // requirement record, not into the class group.
  return "{\"id\":" + kA +
         ",\"name\":\"1A\",\"numberOfStudents\":20,\"weeklySubjectRequirements\":[{\"subjectId\":" + kB +
         ",\"weeklySlotsRequired\":2" + extra + "}]}";
}
std::string elective(const std::string& members) {
  // `members` is spliced after the block's name, so a case can omit or vary weeklySlotsRequired.
  return list_of("{\"id\":" + kA + ",\"name\":\"E\"" + members + "}");
}
std::string follows(const std::string& members) {
  // `before` is always a valid elective-block member, so every finding comes from the keys added
  // in `members`.
  return list_of("{\"id\":" + kA + ",\"name\":\"F\",\"before\":{\"kind\":\"electiveBlock\",\"blockId\":" + kB + "}" +
                 members + "}");
}
std::string follows_after(const std::string& after) { return follows(",\"after\":" + after); }
std::string simultaneous_member(const std::string& member) {
  // A simultaneous group whose single member is the given raw JSON.
  return list_of("{\"id\":" + kA + ",\"name\":\"S\",\"members\":" + list_of(member) + "}");
}

}  // namespace

TEST(SnapshotReading, PeoplePlacesAndScheduleRefusals) {
  const std::string not_a_uuid =
      "UUID parsing failed: invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], "
      "found `p` at 1";
  // Repeated keys are refused before their values are checked. In "day given twice", slot()
  // already holds dayOfWeek, so the duplicate is reported and the bad value "monday" is not. Times
  // must be two-digit hours from 00 to 23 and minutes from 00 to 59, with no seconds or padding.
  // Counts must be whole numbers that fit in i32, and a text such as "30" is refused.
  expect_refused_on_both_paths({
      {"subject not a record", snapshot_text({{"subjects", "[\"x\"]"}}),
       "invalid type: string \"x\", expected struct SubjectMemento"},
      {"department name twice",
       snapshot_text({{"departments", list_of("{\"id\":" + kA + ",\"name\":\"a\",\"name\":\"a\"}")}}),
       "duplicate field `name`"},
      {"on-call key not a UUID", snapshot_text({{"teachers", list_of(teacher(",\"onCallByTurn\":{\"plain\":1}"))}}),
       not_a_uuid},
      {"on-call count a fraction",
       snapshot_text({{"teachers", list_of(teacher(",\"onCallByTurn\":{" + kB + ":1.5}"))}}),
       "invalid type: floating point `1.5`, expected i32"},
      {"weekly on-call null", snapshot_text({{"teachers", list_of(teacher(",\"weeklyOnCall\":null"))}}),
       "invalid type: null, expected i32"},
      {"slot kind null", snapshot_text({{"schedule", schedule_of(slot(",\"kind\":null"))}}),
       "invalid type: null, expected enum SlotKind"},
      {"day given twice", snapshot_text({{"schedule", schedule_of(slot(",\"dayOfWeek\":\"monday\""))}}),
       "duplicate field `dayOfWeek`"},
      {"unknown day",
       snapshot_text({{"schedule", "{\"timeSlots\":[{\"id\":" + kA +
                                       ",\"dayOfWeek\":\"monday\",\"startTime\":\"08:00\",\"endTime\":\"09:00\"}]}"}}),
       "unknown variant `monday`, expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, "
       "`Saturday`, `Sunday`"},
      {"one-digit hour", snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("\"8:00\"") + "}"}}),
       "the 'hour' component could not be parsed"},
      {"seconds", snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("\"08:00:00\"") + "}"}}),
       "unexpected trailing characters; the end of input was expected"},
      {"leading space", snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("\" 08:00\"") + "}"}}),
       "the 'hour' component could not be parsed"},
      {"hour 24", snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("\"24:00\"") + "}"}}),
       "the 'hour' component could not be parsed"},
      {"minute 60", snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("\"12:60\"") + "}"}}),
       "the 'minute' component could not be parsed"},
      {"time a number", snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("800") + "}"}}),
       "invalid type: integer `800`, expected a string"},
      {"slot short array", snapshot_text({{"schedule", "{\"timeSlots\":[[" + kA + ",\"Monday\",\"08:00\"]]}"}}),
       "invalid length 3, expected struct TimeSlotMemento with 7 elements"},
      {"capacity above i32",
       snapshot_text({{"rooms", list_of("{\"id\":" + kA + ",\"name\":\"R\",\"capacity\":2147483648}")}}),
       "invalid value: integer `2147483648`, expected i32"},
      {"capacity 30.0", snapshot_text({{"rooms", list_of("{\"id\":" + kA + ",\"name\":\"R\",\"capacity\":30.0}")}}),
       "invalid type: floating point `30.0`, expected i32"},
      {"capacity text", snapshot_text({{"rooms", list_of("{\"id\":" + kA + ",\"name\":\"R\",\"capacity\":\"30\"}")}}),
       "invalid type: string \"30\", expected i32"},
      {"capacity missing", snapshot_text({{"rooms", list_of("{\"id\":" + kA + ",\"name\":\"R\"}")}}),
       "missing field `capacity`"},
      {"class group of two values", snapshot_text({{"classGroups", "[[" + kA + ",\"1A\"]]"}}),
       "invalid length 2, expected struct ClassGroupMemento with 5 elements"},
      {"pattern null", snapshot_text({{"classGroups", list_of(requirement(",\"blockPattern\":null"))}}),
       "invalid type: null, expected internally tagged enum BlockPattern"},
  });
}

TEST(SnapshotReading, ElectivesGroupsConstraintsAndActivitiesRefusals) {
  // A complete requirement member, used in the first row so that only the null allowBreak is at
  // fault.
  const std::string requirement_member =
      "{\"kind\":\"requirement\",\"classGroupId\":" + kA + ",\"subjectId\":" + kB + "}";
  // Tags and plain enumerations are matched by exact name and case. Extra or missing values in a
  // member array are reported by length. Null is refused wherever a list, boolean or tagged record
  // is expected.
  expect_refused_on_both_paths({
      {"allowBreak null",
       snapshot_text({{"followsGroups", follows_after(requirement_member + ",\"allowBreak\":null")}}),
       "invalid type: null, expected a boolean"},
      {"after missing", snapshot_text({{"followsGroups", follows("")}}), "missing field `after`"},
      {"weekly slots missing", snapshot_text({{"electives", elective("")}}), "missing field `weeklySlotsRequired`"},
      {"elective pattern null",
       snapshot_text({{"electives", elective(",\"weeklySlotsRequired\":2,\"blockPattern\":null")}}),
       "invalid type: null, expected internally tagged enum BlockPattern"},
      {"weekly slots above i32", snapshot_text({{"electives", elective(",\"weeklySlotsRequired\":2147483648")}}),
       "invalid value: integer `2147483648`, expected i32"},
      {"weekly slots 4.0", snapshot_text({{"electives", elective(",\"weeklySlotsRequired\":4.0")}}),
       "invalid type: floating point `4.0`, expected i32"},
      {"weekly hours text",
       snapshot_text(
           {{"complementaryActivities", list_of("{\"id\":" + kA + ",\"name\":\"G\",\"weeklyHours\":\"4\"}")}}),
       "invalid type: string \"4\", expected i32"},
      {"elective of two values", snapshot_text({{"electives", "[[" + kA + ",\"E\"]]"}}),
       "invalid length 4, expected struct ElectiveBlockMemento with 6 elements"},
      {"tag with a capital", snapshot_text({{"simultaneousGroups", simultaneous_member("{\"kind\":\"Requirement\"}")}}),
       "unknown variant `Requirement`, expected `requirement` or `electiveBlock`"},
      {"tag missing", snapshot_text({{"simultaneousGroups", simultaneous_member("{\"blockId\":" + kA + "}")}}),
       "missing field `kind`"},
      {"tag twice",
       snapshot_text(
           {{"simultaneousGroups", simultaneous_member("{\"kind\":\"electiveBlock\",\"kind\":\"electiveBlock\"}")}}),
       "duplicate field `kind`"},
      {"block member without block", snapshot_text({{"followsGroups", follows_after("{\"kind\":\"electiveBlock\"}")}}),
       "missing field `blockId`"},
      {"member not a record", snapshot_text({{"simultaneousGroups", simultaneous_member("5")}}),
       "invalid type: integer `5`, expected internally tagged enum SimultaneousMemberMemento"},
      {"member empty array", snapshot_text({{"followsGroups", follows_after("[]")}}), "missing field `kind`"},
      {"member array short", snapshot_text({{"followsGroups", follows_after("[\"requirement\"," + kA + "]")}}),
       "invalid length 1, expected struct variant FollowsMemberMemento::Requirement with 2 elements"},
      {"member array long",
       snapshot_text({{"followsGroups", follows_after("[\"electiveBlock\"," + kA + "," + kB + "]")}}),
       "invalid length 2, expected 1 element in sequence"},
      {"avoidance level missing",
       snapshot_text({{"teacherSlotAvoidances", list_of("{\"teacherId\":" + kA + ",\"timeSlotId\":" + kB + "}")}}),
       "missing field `level`"},
      {"avoidance level small",
       snapshot_text({{"teacherSlotAvoidances",
                       list_of("{\"teacherId\":" + kA + ",\"timeSlotId\":" + kB + ",\"level\":\"soft\"}")}}),
       "unknown variant `soft`, expected one of `Soft`, `Strong`, `Blocked`"},
      {"slot block of one value", snapshot_text({{"classGroupSlotBlocks", "[[" + kA + "]]"}}),
       "invalid length 1, expected struct ClassGroupSlotBlockMemento with 2 elements"},
      {"teacher ids null",
       snapshot_text({{"complementaryActivities", list_of("{\"id\":" + kA + ",\"name\":\"G\",\"teacherIds\":null}")}}),
       "invalid type: null, expected a sequence"},
      // Plain enumerations in a snapshot are names only, on the buffered path too.
      {"day index",
       snapshot_text({{"schedule", "{\"timeSlots\":[{\"id\":" + kA +
                                       ",\"dayOfWeek\":1,\"startTime\":\"08:00\",\"endTime\":\"09:00\"}]}"}}),
       "invalid type: integer `1`, expected enum DayOfWeek"},
      {"slot kind index", snapshot_text({{"schedule", schedule_of(slot(",\"kind\":0"))}}),
       "invalid type: integer `0`, expected enum SlotKind"},
      {"level index",
       snapshot_text(
           {{"teacherSlotAvoidances", list_of("{\"teacherId\":" + kA + ",\"timeSlotId\":" + kB + ",\"level\":2}")}}),
       "invalid type: integer `2`, expected enum TeacherSlotAvoidanceLevel"},
  });
}

// Snapshots inside restore events are buffered before they are read, and
// there the tags of patterns, members and pins may be variant indexes.
TEST(SnapshotReading, TagIndexesAreTakenOnlyOnTheBufferedPath) {
  // One case per input. buffered_error is left empty when the buffered path must read the text.
  struct Case {
    const char* what;
    std::string text;
    std::string direct_error;
    std::string buffered_error;  // empty: read
  };
  // Integer tags read on the buffered path only when they are valid variant indexes. There are two
  // member variants, so 1 reads, 2 is out of range and -1 is refused as a type. The turn row shows
  // that both paths still refuse a surplus array value, each in its own words.
  const std::vector<Case> table = {
      {"member tag 1", snapshot_text({{"followsGroups", follows_after("{\"kind\":1,\"blockId\":" + kA + "}")}}),
       "invalid type: integer `1`, expected variant identifier", ""},
      {"member tag 2", snapshot_text({{"followsGroups", follows_after("{\"kind\":2,\"blockId\":" + kA + "}")}}),
       "invalid type: integer `2`, expected variant identifier",
       "invalid value: integer `2`, expected variant index 0 <= i < 2"},
      {"member tag -1", snapshot_text({{"followsGroups", follows_after("{\"kind\":-1,\"blockId\":" + kA + "}")}}),
       "invalid type: integer `-1`, expected variant identifier",
       "invalid type: integer `-1`, expected variant identifier"},
      {"pattern tag 0", snapshot_text({{"classGroups", list_of(requirement(",\"blockPattern\":{\"kind\":0}"))}}),
       "invalid type: integer `0`, expected variant identifier", ""},
      {"pin tag 1",
       snapshot_text(
           {{"rosterPins", list_of("{\"kind\":1,\"electiveBlockId\":" + kA + ",\"timeSlotId\":" + kB + "}")}}),
       "invalid type: integer `1`, expected variant identifier", ""},
      {"turn with a surplus value", snapshot_text({{"turns", "[[" + kA + ",\"T\",0,1]]"}}), "trailing characters",
       "invalid length 4, expected 3 elements in sequence"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    auto direct = read_snapshot(c.text, Path::Direct);
    ASSERT_FALSE(direct.has_value());
    EXPECT_EQ(direct.error().message(), c.direct_error);
    auto buffered = read_snapshot(c.text, Path::Buffered);
    // An empty buffered_error means the read must succeed. Otherwise the message is compared like
    // a direct refusal.
    if (c.buffered_error.empty()) {
      EXPECT_TRUE(buffered.has_value()) << buffered.error().to_string();
    } else {
      ASSERT_FALSE(buffered.has_value());
      EXPECT_EQ(buffered.error().message(), c.buffered_error);
    }
  }
  // Pattern index 0 must read as the spread pattern.
  const auto pattern =
      read_on(snapshot_text({{"classGroups", list_of(requirement(",\"blockPattern\":{\"kind\":0}"))}}), Path::Buffered);
  EXPECT_TRUE(pattern.class_groups.at(0).weekly_subject_requirements.at(0).block_pattern.is_spread());
  // Member index 1 must read as an elective-block member, with the id taken from blockId.
  const auto member =
      read_on(snapshot_text({{"followsGroups", follows_after("{\"kind\":1,\"blockId\":" + kA + "}")}}), Path::Buffered);
  EXPECT_EQ(member.follows_groups.at(0).after,
            memento::FollowsMemberMemento::elective_block(quorvel_common::Uuid::parse(kA.substr(1, 36)).value()));
}

TEST(SnapshotReading, MissingKeysOfPartRecordsTakeTheirDefaults) {
  // The class group list mixes the array form, which has three values (id, name and student
  // count), with the object form. The elective uses the array form with five values. The follows
  // member gives blockId before kind. The activity carries an unknown key.
  const std::string text = snapshot_text({
      {"teachers", list_of(teacher())},
      {"schedule", schedule_of(slot())},
      {"classGroups", "[[" + kA + ",\"1A\",28]," + requirement() + "]"},
      {"subjects", list_of("{\"id\":" + kA + ",\"name\":\"M\",\"departmentId\":null}")},
      {"electives", "[[" + kA + ",\"E\",[],[],2]]"},
      {"followsGroups", follows_after("{\"blockId\":" + kB + ",\"kind\":\"electiveBlock\"}")},
      {"complementaryActivities", list_of("{\"id\":" + kA + ",\"name\":\"G\",\"scheduling\":\"together\"}")},
      {"turns", list_of("{\"id\":" + kA + ",\"name\":\"T\"}")},
      {"rooms", list_of("{\"id\":" + kA + ",\"name\":\"R\",\"capacity\":-1}")},
      {"departments", "[[" + kA + ",\"D\"]]"},
  });
  for (Path path : {Path::Direct, Path::Buffered}) {
    SCOPED_TRACE(path_name(path));
    const memento::SchoolMemento m = read_on(text, path);
    const memento::TeacherMemento& t = m.teachers.at(0);
    EXPECT_FALSE(t.department_id.has_value());
    EXPECT_EQ(t.weekly_on_call, 0);
    EXPECT_TRUE(t.on_call_by_turn.empty());
    const memento::TimeSlotMemento& s = m.schedule.time_slots.at(0);
    EXPECT_EQ(s.kind, school::SlotKind::Class);
    EXPECT_EQ(s.on_call_teachers_required, 0);
    EXPECT_FALSE(s.turn_id.has_value());
    EXPECT_FALSE(m.class_groups.at(0).preferred_room_id.has_value());
    EXPECT_TRUE(m.class_groups.at(0).weekly_subject_requirements.empty());
    const memento::WeeklySubjectRequirementMemento& r = m.class_groups.at(1).weekly_subject_requirements.at(0);
    EXPECT_TRUE(r.block_pattern.is_spread());
    EXPECT_FALSE(r.teacher_id.has_value() || r.co_teacher_id.has_value());
    EXPECT_FALSE(m.subjects.at(0).color || m.subjects.at(0).code || m.subjects.at(0).department_id);
    EXPECT_TRUE(m.electives.at(0).block_pattern.is_spread());
    EXPECT_FALSE(m.follows_groups.at(0).allow_break);
    memento::ComplementaryActivityMemento bare;
    // The activity and the turn both use kA, so the turn's id serves as the expected activity id.
    bare.id = m.turns.at(0).id;
    bare.name = "G";
    // Apart from id and name, the activity equals a default one, so the unknown scheduling key
    // left no trace.
    EXPECT_EQ(m.complementary_activities.at(0), bare);
    EXPECT_EQ(m.turns.at(0).position, 0);
    // Reading does not range-check counts, so a negative capacity is kept.
    EXPECT_EQ(m.rooms.at(0).capacity, -1);
    EXPECT_EQ(m.departments.at(0).name, "D");
  }
}

TEST(SnapshotReading, TeacherIsWrittenBackWithAllSixKeys) {
  std::string text;
  read_on(snapshot_text({{"teachers", list_of(teacher())}}), Path::Direct).serialize_compact(text);
  // Keys missing on input are written back with their defaults: null for the department, 0 for
  // weekly on-call and {} for the map.
  EXPECT_NE(text.find("\"teachers\":[{\"id\":" + kA +
                      ",\"idCard\":\"1\",\"fullName\":\"Ana\",\"departmentId\":null,\"weeklyOnCall\":0,"
                      "\"onCallByTurn\":{}}]"),
            std::string::npos);
}

TEST(SnapshotReading, OnCallTurnGivenTwiceKeepsItsLaterCount) {
  // The same turn key appears twice in onCallByTurn, with counts 2 and 5.
  const auto m = read_on(
      snapshot_text({{"teachers", list_of(teacher(",\"onCallByTurn\":{" + kB + ":2," + kB + ":5}"))}}), Path::Direct);
  // A repeated map key is not refused like a repeated field. It leaves one entry holding the later
  // value.
  ASSERT_EQ(m.teachers.at(0).on_call_by_turn.size(), 1u);
  EXPECT_EQ(m.teachers.at(0).on_call_by_turn.begin()->second, 5);
}

TEST(SnapshotReading, NullOptionalsReadAsAbsentAndAreWrittenAsNull) {
  const std::string assignment_only_subject = "{\"subjectId\":" + kB + "}";
  const std::string assignment_null_teacher = "{\"subjectId\":" + kB + ",\"teacherId\":null}";
  const auto a =
      read_on(snapshot_text({{"electives", elective(",\"weeklySlotsRequired\":-3,\"subjectAssignments\":[" +
                                                    assignment_only_subject + "," + assignment_null_teacher + "]")}}),
              Path::Direct);
  const auto& assignments = a.electives.at(0).subject_assignments;
  // An omitted optional and a null optional read the same.
  EXPECT_EQ(assignments.at(0), assignments.at(1));
  EXPECT_EQ(a.electives.at(0).weekly_slots_required, -3);
  std::string text;
  a.serialize_compact(text);
  // Both optional teachers are written as explicit null values.
  EXPECT_NE(text.find("{\"subjectId\":" + kB + ",\"teacherId\":null,\"coTeacherId\":null}"), std::string::npos);
}

TEST(SnapshotReading, TimesKeepHoursAndMinutesOnly) {
  const auto edge =
      read_on(snapshot_text({{"schedule", "{\"timeSlots\":" + slot_starting("\"23:59\"") + "}"}}), Path::Direct);
  EXPECT_EQ(edge.schedule.time_slots.at(0).start_time, quorvel_common::TimeOfDay::hm(23, 59));

  memento::SchoolMemento m = read_on(snapshot_text({{"schedule", schedule_of(slot())}}), Path::Direct);
  // This time has nonzero parts beyond hour and minute. Writing it drops them and gives "08:00".
  m.schedule.time_slots.at(0).start_time = quorvel_common::TimeOfDay{8, 0, 30, 500};
  std::string text;
  m.serialize_compact(text);
  EXPECT_NE(text.find("\"startTime\":\"08:00\""), std::string::npos);
}
