/*
 * Tests how command arguments sent as JSON text are looked up by key and turned into typed values,
 * checking the exact error text of each refusal. A payload is parsed once into CommandArguments.
 * Required and optional lookups then read one key through a reader chosen by the requested type. A
 * failure is an ArgumentError holding the key, the command and a message, and text() puts the key
 * and command before the message. The ArgumentLookup tests exercise that lookup layer directly.
 * The later groups go through read_argument and argument_outcome, which wrap one value under the
 * key "arg", to cover UUIDs, integer ranges, doubles, booleans, strings, lists and named enum
 * values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "application/dto/command_arguments.hpp"
#include "application/dto/group_member_dto.hpp"
#include "argument_reading.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

namespace {

using quorvel_application::dto::ArgumentError;
using quorvel_application::dto::CommandArguments;
using quorvel_application::dto::FollowsMemberDto;
using quorvel_application::dto::UnsignedCount;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using namespace quorvel_test;

// Parses a payload the test expects to be well-formed, and adds the payload text to the failure
// message if parsing fails.
CommandArguments arguments(std::string_view command, std::string_view payload) {
  auto args = CommandArguments::parse(std::string(command), payload);
  EXPECT_TRUE(args.has_value()) << payload;
  return *args;
}

// A missing required key produces an ArgumentError whose three fields are compared as one value.
// The displayed text is built as "invalid args `key` for command `command`: " followed by the
// message.
TEST(ArgumentLookup, MissingRequiredKeyNamesCommandAndKey) {
  const auto args = arguments("rename_teacher", R"({"schoolId":"x"})");
  const auto name = args.required<std::string>("newName");
  ASSERT_FALSE(name.has_value());
  EXPECT_EQ(name.error(),
            (ArgumentError{"newName", "rename_teacher", "command rename_teacher missing required key newName"}));
  EXPECT_EQ(name.error().text(),
            "invalid args `newName` for command `rename_teacher`: command rename_teacher missing required key newName");
}

// An explicit null counts as present. The required string reader sees null and refuses it by type.
// The optional reader turns both a null and an absent key into an empty optional. A required read
// of an absent key such as "level" gives the missing-key message, not a type error.
TEST(ArgumentLookup, NullIsPresentForARequiredKeyAndNoneForAnOptionalOne) {
  const auto args = arguments("rename_teacher", R"({"newName":null,"departmentId":null})");
  EXPECT_EQ(args.required<std::string>("newName").error().text(),
            "invalid args `newName` for command `rename_teacher`: invalid type: null, expected a string");
  EXPECT_EQ(args.optional<Uuid>("departmentId").value(), std::optional<Uuid>());
  EXPECT_EQ(args.optional<Uuid>("absent").value(), std::optional<Uuid>());
  EXPECT_EQ(args.optional<TeacherSlotAvoidanceLevel>("level").value(), std::optional<TeacherSlotAvoidanceLevel>());
  EXPECT_EQ(args.required<TeacherSlotAvoidanceLevel>("level").error().message,
            "command rename_teacher missing required key level");
}

// An optional lookup hands a present, non-null value to the same reader a required lookup uses. A
// wrong type therefore still fails instead of becoming empty: the integer 7 under "code" is
// refused as a string.
TEST(ArgumentLookup, OptionalValuesAreReadByTheInnerReader) {
  const auto args = arguments("create_subject", R"({"departmentId":")" + kUuidText + R"(","code":7})");
  EXPECT_EQ(args.optional<Uuid>("departmentId").value(), std::optional<Uuid>(*Uuid::parse(kUuidText)));
  EXPECT_EQ(args.optional<std::string>("code").error().text(),
            "invalid args `code` for command `create_subject`: invalid type: integer `7`, expected a string");
}

// Neither "SchoolId" nor "schoolid" matches "schoolId". The key is reported missing, so a near
// match is never read in its place, not even with a type error.
TEST(ArgumentLookup, KeysAreExactAndCaseSensitive) {
  const auto args = arguments("get_school", R"({"SchoolId":")" + kUuidText + R"(","schoolid":1})");
  EXPECT_EQ(args.required<Uuid>("schoolId").error().message, "command get_school missing required key schoolId");
}

// Only the last of duplicate keys survives. The first "newName" is the integer 1, which the string
// reader would refuse, yet the read succeeds with "Ana".
TEST(ArgumentLookup, ARepeatedKeyKeepsItsLastValue) {
  const auto args = arguments("rename_teacher", R"({"newName":1,"id":"a","newName":"Ana"})");
  EXPECT_EQ(args.required<std::string>("newName"), "Ana");
  // Nested objects too: the tagged reader never meets a key twice.
  const auto nested =
      arguments("set_follows_group_members",
                R"({"before":{"kind":"electiveBlock","kind":"electiveBlock","blockId":7,"blockId":)" + kUuid + "}}");
  // Inside the nested value both "kind" and "blockId" appear twice. The first blockId, 7, is
  // dropped before the tagged reader runs, so the block reads with the UUID.
  EXPECT_EQ(nested.required<FollowsMemberDto>("before"), FollowsMemberDto::elective_block(*Uuid::parse(kUuidText)));
}

// normalised sorts object keys by their bytes at every depth, including objects inside arrays, and
// collapses a repeated key to its last value. Traced: "B" (0x42) sorts before "a" (0x61), which
// sorts before "b" (0x62). In UTF-8 "é" starts with byte 0xC3, so it sorts last. The two "b"
// entries become one that holds 4.
TEST(ArgumentLookup, NormalisingSortsKeysByTheirBytesAndKeepsTheLastOfARepeatedKey) {
  auto parsed = quorvel_common::json::parse(R"([{"b":1,"\u00e9":2,"B":3,"b":4,"a":{"z":0,"y":[{"d":1,"c":2}]}}])");
  ASSERT_TRUE(parsed.has_value());
  auto expected = quorvel_common::json::parse(R"([{"B":3,"a":{"y":[{"c":2,"d":1}],"z":0},"b":4,"\u00e9":2}])");
  ASSERT_TRUE(expected.has_value());
  const auto normal = quorvel_application::dto::normalised(*parsed);
  EXPECT_EQ(normal, *expected);
  // Five members go in and four come out, and position 2 holds "b" after "B" and "a".
  ASSERT_EQ(normal.as_array()[0].as_object().size(), 4u);
  EXPECT_EQ(normal.as_array()[0].as_object()[2].key, "b");
}

// A bytes payload has no JSON to look into. Every lookup, required or optional, fails with the
// bytes-payload message, and an optional read does not fall back to empty here.
TEST(ArgumentLookup, ABytesPayloadFailsEveryArgument) {
  const auto args = CommandArguments::bytes_payload("import_school");
  EXPECT_EQ(args.required<Uuid>("schoolId").error().text(),
            "invalid args `schoolId` for command `import_school`: command import_school expected a value for key "
            "schoolId but the IPC call used a bytes payload");
  EXPECT_EQ(args.optional<Uuid>("departmentId").error().message,
            "command import_school expected a value for key departmentId but the IPC call used a bytes payload");
}

// An array, null or a bare string parses successfully but offers no keys. Required reads report
// the key missing, and optional reads give empty.
TEST(ArgumentLookup, APayloadThatIsNotAnObjectHasNoKeys) {
  for (const char* payload : {"[1,2]", "null", "\"schoolId\""}) {
    const auto args = arguments("get_school", payload);
    EXPECT_EQ(args.required<Uuid>("schoolId").error().message, "command get_school missing required key schoolId")
        << payload;
    EXPECT_EQ(args.optional<Uuid>("schoolId").value(), std::optional<Uuid>()) << payload;
  }
  // Parsing itself fails for truncated JSON and for a string holding a raw byte the parser
  // rejects, so parse's result is checked before any lookup.
  EXPECT_FALSE(CommandArguments::parse("get_school", "{\"schoolId\":").has_value());
  EXPECT_FALSE(CommandArguments::parse("get_school", "{\"a\":\"\xff\"}").has_value());
}

// A handler reads its arguments in parameter order and answers with the first
// failure, so a later missing key goes unreported.
TEST(ArgumentLookup, TheFirstFailingArgumentIsTheOneReported) {
  const auto args = arguments("rename_teacher", R"({"schoolId":"not a uuid"})");
  // Mirrors a handler reading in parameter order. The schoolId read fails on its UUID text and
  // returns before teacherId, which is also absent, is ever looked up.
  auto first_failure = [&]() -> std::optional<ArgumentError> {
    auto school = args.required<Uuid>("schoolId");
    if (!school) return school.error();
    auto teacher = args.required<Uuid>("teacherId");
    if (!teacher) return teacher.error();
    return std::nullopt;
  };
  ASSERT_TRUE(first_failure().has_value());
  EXPECT_EQ(first_failure()->key, "schoolId");
  // rfind at position 0 only checks that the message starts with the prefix, so the UUID parser's
  // detail text is not pinned.
  EXPECT_EQ(first_failure()->message.rfind("UUID parsing failed: ", 0), 0u) << first_failure()->message;
}

// The five accepted forms are lower-case hyphenated, upper-case hyphenated, 32 plain hex digits,
// braced, and "urn:uuid:" followed by upper-case digits. All of them read to the same Uuid.
TEST(UuidArgument, ReadsTheFourFormsInEitherCase) {
  const Uuid id = *Uuid::parse("67e55044-10b1-426f-9247-bb680e5fe0c8");
  for (const char* text : {
           R"("67e55044-10b1-426f-9247-bb680e5fe0c8")",
           R"("67E55044-10B1-426F-9247-BB680E5FE0C8")",
           R"("67e5504410b1426f9247bb680e5fe0c8")",
           R"("{67e55044-10b1-426f-9247-bb680e5fe0c8}")",
           R"("urn:uuid:67E55044-10B1-426F-9247-BB680E5FE0C8")",
       }) {
    EXPECT_EQ(read_argument<Uuid>(text), id) << text;
  }
}

// A value that is not a string is refused by its JSON type. For a string, the UUID parser's own
// reason follows "UUID parsing failed: ". The prefix is only accepted in lower case, so
// "URN:UUID:" fails on its first character. The empty string is reported against the 32-character
// simple format.
TEST(UuidArgument, RefusalsSayWhatWasWrong) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"7", "invalid type: integer `7`, expected a formatted UUID string"},
      {"null", "invalid type: null, expected a formatted UUID string"},
      {"[]", "invalid type: sequence, expected a formatted UUID string"},
      {R"("URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8")",
       "UUID parsing failed: invalid character: expected an optional prefix of `urn:uuid:` followed by "
       "[0-9a-fA-F-], found `U` at 1"},
      {R"("67e55044-10b1-426f-9247-bb680e5fe0c")",
       "UUID parsing failed: invalid group length in group 4: expected 12, found 11"},
      {R"("")", "UUID parsing failed: invalid length: expected length 32 for simple format, found 0"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(argument_outcome<Uuid>(text), message) << text;
}

// Each row pairs one JSON number with the expected outcome for the i32, u64 and UnsignedCount
// readers, which messages call usize. The limits are exact: 2147483647 fits i32 and 2147483648
// does not. -1 fits i32 but no unsigned reader. 18446744073709551615 fits both unsigned readers
// but not i32.
TEST(ScalarArguments, IntegersKeepToTheirRanges) {
  struct Case {
    std::string text;
    std::string i32;
    std::string u64;
    std::string usize;
  };
  // "30.0" and "1e2" have whole values but are still refused as floating point. A number written
  // with a fraction or an exponent is kept as floating point, and the message shows 1e2 as 100.0.
  const std::vector<Case> cases = {
      {"0", "ok", "ok", "ok"},
      {"2147483647", "ok", "ok", "ok"},
      {"-2147483648", "ok", "invalid value: integer `-2147483648`, expected u64",
       "invalid value: integer `-2147483648`, expected usize"},
      {"2147483648", "invalid value: integer `2147483648`, expected i32", "ok", "ok"},
      {"-2147483649", "invalid value: integer `-2147483649`, expected i32",
       "invalid value: integer `-2147483649`, expected u64", "invalid value: integer `-2147483649`, expected usize"},
      {"-1", "ok", "invalid value: integer `-1`, expected u64", "invalid value: integer `-1`, expected usize"},
      {"18446744073709551615", "invalid value: integer `18446744073709551615`, expected i32", "ok", "ok"},
      {"30.0", "invalid type: floating point `30.0`, expected i32", "invalid type: floating point `30.0`, expected u64",
       "invalid type: floating point `30.0`, expected usize"},
      {"1e2", "invalid type: floating point `100.0`, expected i32",
       "invalid type: floating point `100.0`, expected u64", "invalid type: floating point `100.0`, expected usize"},
      {R"("3")", R"(invalid type: string "3", expected i32)", R"(invalid type: string "3", expected u64)",
       R"(invalid type: string "3", expected usize)"},
      {"true", "invalid type: boolean `true`, expected i32", "invalid type: boolean `true`, expected u64",
       "invalid type: boolean `true`, expected usize"},
      {"null", "invalid type: null, expected i32", "invalid type: null, expected u64",
       "invalid type: null, expected usize"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(argument_outcome<std::int32_t>(c.text), c.i32) << c.text;
    EXPECT_EQ(argument_outcome<std::uint64_t>(c.text), c.u64) << c.text;
    EXPECT_EQ(argument_outcome<UnsignedCount>(c.text), c.usize) << c.text;
  }
  // The edge values are checked for the exact value read back, not just for being accepted.
  EXPECT_EQ(read_argument<std::int32_t>("-2147483648"), INT32_MIN);
  EXPECT_EQ(read_argument<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  // UnsignedCount holds the full u64 range, up to UINT64_MAX.
  EXPECT_EQ(read_argument<UnsignedCount>("18446744073709551615"), UnsignedCount{UINT64_MAX});
  // Beyond 64 bits the parser keeps a floating-point number, which no integer reader takes.
  EXPECT_EQ(argument_outcome<std::uint64_t>("18446744073709551616").rfind("invalid type: floating point `", 0), 0u);
}

// The double reader takes integer literals, turning 30 into 30.0. A quoted number is a string and
// is refused.
TEST(ScalarArguments, NumbersFlagsAndTexts) {
  EXPECT_EQ(read_argument<double>("30"), 30.0);
  EXPECT_EQ(read_argument<double>("-2"), -2.0);
  EXPECT_EQ(read_argument<double>("2.5e1"), 25.0);
  EXPECT_EQ(argument_outcome<double>(R"("30")"), R"(invalid type: string "30", expected f64)");
  EXPECT_EQ(argument_outcome<double>("null"), "invalid type: null, expected f64");

  // Booleans accept only the JSON literals: 1 and the string "true" are both refused by type.
  EXPECT_EQ(read_argument<bool>("false"), false);
  EXPECT_EQ(argument_outcome<bool>("1"), "invalid type: integer `1`, expected a boolean");
  EXPECT_EQ(argument_outcome<bool>(R"("true")"), R"(invalid type: string "true", expected a boolean)");

  // Texts are taken exactly as sent: empty and blank ones pass untrimmed.
  EXPECT_EQ(read_argument<std::string>(R"("  Ana \n")"), "  Ana \n");
  EXPECT_EQ(read_argument<std::string>(R"("")"), "");
  // A map and a floating-point number are refused by their JSON type, not turned into text.
  EXPECT_EQ(argument_outcome<std::string>("{}"), "invalid type: map, expected a string");
  EXPECT_EQ(argument_outcome<std::string>("1.5"), "invalid type: floating point `1.5`, expected a string");
}

// A list is read element by element. The first bad element decides the message, so the integer 5
// is reported and the later "x" never is.
TEST(ListArguments, ReadElementsInOrderAndStopAtTheFirstBadOne) {
  const std::string a = "\"67e55044-10b1-426f-9247-bb680e5fe0c8\"";
  const std::string b = "\"67e55044-10b1-426f-9247-bb680e5fe0c9\"";
  const auto ids = read_argument<std::vector<Uuid>>("[" + b + "," + a + "," + b + "]");
  ASSERT_TRUE(ids.has_value());
  ASSERT_EQ(ids->size(), 3u);  // duplicates are the service's business
  // Order is kept: positions 0 and 2 both hold b, as sent.
  EXPECT_EQ((*ids)[0], (*ids)[2]);
  EXPECT_EQ(read_argument<std::vector<Uuid>>("[]"), std::vector<Uuid>());
  EXPECT_EQ(argument_outcome<std::vector<Uuid>>("[" + a + ",5," + "\"x\"]"),
            "invalid type: integer `5`, expected a formatted UUID string");
  // null and a lone string are refused as not being a sequence, even though that string would be a
  // valid element.
  EXPECT_EQ(argument_outcome<std::vector<Uuid>>("null"), "invalid type: null, expected a sequence");
  EXPECT_EQ(argument_outcome<std::vector<Uuid>>(a),
            "invalid type: string \"67e55044-10b1-426f-9247-bb680e5fe0c8\", "
            "expected a sequence");

  // Day lists keep the order they were sent in, not weekday order.
  EXPECT_EQ(read_argument<std::vector<DayOfWeek>>(R"(["Friday","Monday"])"),
            (std::vector<DayOfWeek>{DayOfWeek::Friday, DayOfWeek::Monday}));
  EXPECT_EQ(read_argument<std::vector<DayOfWeek>>("[]"), std::vector<DayOfWeek>());
  EXPECT_EQ(argument_outcome<std::vector<DayOfWeek>>(R"("Monday")"),
            R"(invalid type: string "Monday", expected a sequence)");
  // One unknown name fails the whole list, and the message lists all seven accepted names.
  EXPECT_EQ(argument_outcome<std::vector<DayOfWeek>>(R"(["Monday","Funday"])"),
            "unknown variant `Funday`, expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, "
            "`Saturday`, `Sunday`");
}

// A named enum accepts its exact, case-sensitive name as a string, or a map whose single key is
// the name and whose value is null. Each row runs the same text through DayOfWeek, SlotKind and
// TeacherSlotAvoidanceLevel, so a name valid for one type is an unknown variant for the others.
// The name is checked before the value: {"Monday":1} is an unknown variant for SlotKind but a
// non-unit value for DayOfWeek. Maps with zero or two keys fail on the key count before any name
// is looked at.
TEST(NamedValueArguments, NamesExactlyOrTheSingleKeyMap) {
  const std::string days =
      "expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, `Saturday`, `Sunday`";
  struct Case {
    std::string text;
    std::string day;
    std::string kind;
    std::string level;
  };
  const std::vector<Case> cases = {
      {R"("Monday")", "ok", "unknown variant `Monday`, expected `Class` or `Break`",
       "unknown variant `Monday`, expected one of `Soft`, `Strong`, `Blocked`"},
      {R"("monday")", "unknown variant `monday`, " + days, "unknown variant `monday`, expected `Class` or `Break`",
       "unknown variant `monday`, expected one of `Soft`, `Strong`, `Blocked`"},
      {R"("break")", "unknown variant `break`, " + days, "unknown variant `break`, expected `Class` or `Break`",
       "unknown variant `break`, expected one of `Soft`, `Strong`, `Blocked`"},
      {R"({"Monday":null})", "ok", "unknown variant `Monday`, expected `Class` or `Break`",
       "unknown variant `Monday`, expected one of `Soft`, `Strong`, `Blocked`"},
      {R"({"Break":null})", "unknown variant `Break`, " + days, "ok",
       "unknown variant `Break`, expected one of `Soft`, `Strong`, `Blocked`"},
      {R"({"Monday":1})", "invalid type: integer `1`, expected unit",
       "unknown variant `Monday`, expected `Class` or `Break`",
       "unknown variant `Monday`, expected one of `Soft`, `Strong`, `Blocked`"},
      {R"({"Soft":{}})", "unknown variant `Soft`, " + days, "unknown variant `Soft`, expected `Class` or `Break`",
       "invalid type: map, expected unit"},
      {"{}", "invalid value: map, expected map with a single key", "invalid value: map, expected map with a single key",
       "invalid value: map, expected map with a single key"},
      {R"({"Class":null,"Break":null})", "invalid value: map, expected map with a single key",
       "invalid value: map, expected map with a single key", "invalid value: map, expected map with a single key"},
      {"0", "invalid type: integer `0`, expected string or map", "invalid type: integer `0`, expected string or map",
       "invalid type: integer `0`, expected string or map"},
      {"null", "invalid type: null, expected string or map", "invalid type: null, expected string or map",
       "invalid type: null, expected string or map"},
      {R"(["Monday"])", "invalid type: sequence, expected string or map",
       "invalid type: sequence, expected string or map", "invalid type: sequence, expected string or map"},
  };
  // The three readers see identical text, so each row shows how the same input fares against each
  // enum's own list of names.
  for (const Case& c : cases) {
    EXPECT_EQ(argument_outcome<DayOfWeek>(c.text), c.day) << c.text;
    EXPECT_EQ(argument_outcome<SlotKind>(c.text), c.kind) << c.text;
    EXPECT_EQ(argument_outcome<TeacherSlotAvoidanceLevel>(c.text), c.level) << c.text;
  }
  // The map form with a null value reads the same as the plain name.
  EXPECT_EQ(read_argument<DayOfWeek>(R"({"Sunday":null})"), DayOfWeek::Sunday);
  EXPECT_EQ(read_argument<SlotKind>(R"("Break")"), SlotKind::Break);
  EXPECT_EQ(read_argument<TeacherSlotAvoidanceLevel>(R"("Blocked")"), TeacherSlotAvoidanceLevel::Blocked);
}

}  // namespace
