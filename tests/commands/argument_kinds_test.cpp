// Each kind of argument as the frame reads it, through real commands on the
// furnished school: the value replaces one argument of arguments that
// otherwise succeed, and the answer is the argument error or, for a value
// the reader takes, what the service makes of it.

#include "command_rows.hpp"
#include "furnished_school.hpp"

namespace quorvel_shell::testing {
namespace {

using nlohmann::json;

const CommandRow& row_of(const std::string& command) {
  for (const auto& row : command_rows()) {
    if (row.command == command) return row;
  }
  throw std::out_of_range("no row for " + command);
}

struct KindCase {
  std::string command;
  std::string key;
  json value;
  // The reader's message after "invalid args `key` for command `command`: ",
  // or, for a value the reader takes, the answer's error object.
  json expected;
};

class ArgumentKindTest : public FurnishedFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ArgumentKindTest, ReadsOrRefusesTheValue) {
  const KindCase& c = GetParam();
  json arguments = row_of(c.command).arguments(furnished);
  arguments[c.key] = c.value;
  const std::string recorded = session.recorded(school);
  const json refused = session.refused(c.command, arguments);
  if (c.expected.is_string()) {
    EXPECT_EQ(refused,
              "invalid args `" + c.key + "` for command `" + c.command + "`: " + c.expected.get<std::string>());
  } else {
    EXPECT_EQ(refused, c.expected);
  }
  EXPECT_EQ(session.recorded(school), recorded);
}

json domain(const std::string& code) { return domain_error(code); }

const KindCase kCases[] = {
    // uuid
    {"get_school", "id", 5, "invalid type: integer `5`, expected a formatted UUID string"},
    {"get_school", "id", "not-a-uuid",
     "UUID parsing failed: invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], "
     "found `n` at 1"},
    {"get_school", "id", json::array(), "invalid type: sequence, expected a formatted UUID string"},
    // text
    {"create_school", "name", 5, "invalid type: integer `5`, expected a string"},
    {"add_teacher", "fullName", json::object(), "invalid type: map, expected a string"},
    // bool
    {"set_class_group_slot_blocks", "blocked", "true", R"(invalid type: string "true", expected a boolean)"},
    {"set_class_group_slot_blocks", "blocked", 1, "invalid type: integer `1`, expected a boolean"},
    // i32: the whole signed range passes, the school judges it
    {"set_room_capacity", "capacity", 2147483648LL, "invalid value: integer `2147483648`, expected i32"},
    {"set_room_capacity", "capacity", -2147483649LL, "invalid value: integer `-2147483649`, expected i32"},
    {"set_room_capacity", "capacity", 12.5, "invalid type: floating point `12.5`, expected i32"},
    {"set_room_capacity", "capacity", 2.0, "invalid type: floating point `2.0`, expected i32"},
    {"set_room_capacity", "capacity", "30", R"(invalid type: string "30", expected i32)"},
    {"set_room_capacity", "capacity", -2147483648LL, domain("InvalidRoomCapacity")},
    {"assign_weekly_subject_requirement", "weeklySlots", 2147483648LL,
     "invalid value: integer `2147483648`, expected i32"},
    // u64
    {"preview_school_version", "version", -1, "invalid value: integer `-1`, expected u64"},
    {"preview_school_version", "version", 2.5, "invalid type: floating point `2.5`, expected u64"},
    {"preview_roster_edit", "version", 3.0, "invalid type: floating point `3.0`, expected u64"},
    {"preview_roster_edit", "version", 0,
     json({{"kind", "invalidArgument"}, {"detail", "no roster stored for version 0"}})},
    {"list_school_events", "limit", -1, "invalid value: integer `-1`, expected usize"},
    {"list_school_events", "limit", 2.5, "invalid type: floating point `2.5`, expected usize"},
    // day, list of day, SlotKind, TeacherSlotAvoidanceLevel
    {"add_time_slot", "dayOfWeek", "monday",
     "unknown variant `monday`, expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, `Saturday`, "
     "`Sunday`"},
    {"add_time_slot_to_days",
     "days",
     {"Monday", "Funday"},
     "unknown variant `Funday`, expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, `Saturday`, "
     "`Sunday`"},
    {"add_time_slot_to_days", "days", "Monday", R"(invalid type: string "Monday", expected a sequence)"},
    {"add_time_slot", "kind", "class", "unknown variant `class`, expected `Class` or `Break`"},
    {"set_teacher_slot_avoidance", "level", "blocked",
     "unknown variant `blocked`, expected one of `Soft`, `Strong`, `Blocked`"},
    {"set_teacher_slot_avoidances", "level", "None",
     "unknown variant `None`, expected one of `Soft`, `Strong`, `Blocked`"},
    // list of uuid: one bad element fails the whole list
    {"set_room_subjects",
     "subjectIds",
     {"00000000-0000-4000-8000-00000000000a", 7},
     "invalid type: integer `7`, expected a formatted UUID string"},
    // records
    {"pin_roster_slots",
     "pins",
     {{{"kind", "session"},
       {"classGroupId", "00000000-0000-4000-8000-00000000003b"},
       {"subjectId", "00000000-0000-4000-8000-00000000000a"}}},
     "missing field `timeSlotId`"},
    {"pin_roster_slot", "pin", {{"kind", "slot"}}, "unknown variant `slot`, expected `session` or `electiveBlockSlot`"},
    {"set_elective_block_block_pattern",
     "blockPattern",
     {{"kind", "blocks"}},
     "unknown variant `blocks`, expected `spread` or `fixedBlocks`"},
    {"set_elective_block_subjects", "subjectAssignments", {{{"teacherId", nullptr}}}, "missing field `subjectId`"},
    {"add_follows_group",
     "before",
     {{"kind", "requirement"}, {"classGroupId", "00000000-0000-4000-8000-00000000003b"}},
     "missing field `subjectId`"},
    {"set_rostering_objectives",
     "objectives",
     {{"solverBalance", {{"duties", 256}}}},
     "invalid value: integer `256`, expected u8"},
    {"apply_roster_edit",
     "edit",
     {{"kind", "teleport"}},
     "unknown variant `teleport`, expected one of `swapRooms`, `moveToRoom`, `assignOnCall`, `unassignOnCall`, "
     "`assignComplementary`, `unassignComplementary`"},
    {"apply_roster_repair", "repair", {{"kind", "raiseWeeklyCap"}, {"teacher", "Ana"}}, "missing field `extra`"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ArgumentKindTest, ::testing::ValuesIn(kCases));

class ReadingOrderTest : public FurnishedFixture {};

// Arguments are read in the order the command declares them, whatever the
// order of the keys; the first that fails is the answer, before any check of
// the service.
TEST_F(ReadingOrderTest, TheFirstBadArgumentInDeclarationOrderIsTheAnswer) {
  EXPECT_EQ(session.refused("rename_teacher", {{"newName", 5}, {"teacherId", 5}, {"schoolId", school}}),
            "invalid args `teacherId` for command `rename_teacher`: invalid type: integer `5`, expected a formatted "
            "UUID string");
  EXPECT_EQ(
      session.refused("rename_teacher", {{"newName", 5}, {"teacherId", 5}}),
      "invalid args `schoolId` for command `rename_teacher`: command rename_teacher missing required key schoolId");
  // The argument error comes before the service's own check of the name.
  EXPECT_EQ(session.refused("add_department", {{"schoolId", "x"}, {"name", "  "}}),
            "invalid args `schoolId` for command `add_department`: UUID parsing failed: invalid character: expected an "
            "optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], found `x` at 1");
  // Keys no argument reads are ignored.
  EXPECT_EQ(session.ok("get_school", {{"id", school}, {"schoolId", 5}, {"extra", {1, 2}}}).at("id"), school);
}

// A number of seconds takes any JSON number, integers included; the exploration
// needs one.
TEST_F(ReadingOrderTest, SecondsAreAnyNumber) {
  const auto answer_to = [&](const json& seconds) {
    json arguments = {{"schoolId", "00000000-0000-4000-8000-00000000fffe"}};
    if (!seconds.is_discarded()) arguments["maxSeconds"] = seconds;
    const CommandOutcome outcome = session.call("explore_roster_alternatives", arguments.dump());
    return outcome ? *outcome : outcome.error();
  };
  const std::string prefix = "\"invalid args `maxSeconds` for command `explore_roster_alternatives`: ";
  EXPECT_EQ(answer_to(json(json::value_t::discarded)),
            prefix + "command explore_roster_alternatives missing required key maxSeconds\"");
  EXPECT_EQ(answer_to(nullptr), prefix + "invalid type: null, expected f64\"");
  EXPECT_EQ(answer_to("30"), prefix + R"(invalid type: string \"30\", expected f64")");
  for (const json& seconds : {json(30), json(-2.5), json(1e300)}) {
    EXPECT_FALSE(answer_to(seconds).starts_with("\"invalid args")) << seconds;
  }
}

}  // namespace
}  // namespace quorvel_shell::testing
