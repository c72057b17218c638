/*
 * Tests the JSON layer in two parts. The first parses text into a tree of values and checks member
 * order, number kinds, the line and column of syntax errors, the nesting limit and resistance to
 * random damage. The second reads text into C++ types on two paths: direct, from the text, and
 * buffered, from a parsed tree. The helpers below run both paths and require that their error
 * messages agree. Records list their members in a static fields(self, f) function, and tagged
 * unions derive from TaggedUnion with a UnionSpelling that names the tag key. ReadContext picks
 * the path and decides whether variant indexes are accepted.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/record.hpp"

namespace json = quorvel_common::json;
using namespace std::string_view_literals;

namespace {

// Parses text that the test expects to be valid. The streamed message, which calls node.error(),
// is evaluated only when the expectation fails, so error() is never asked of a success. A failure
// is recorded but not fatal, and an empty Value is returned so the test can go on.
json::Value parsed(std::string_view text) {
  auto node = json::parse(text);
  EXPECT_TRUE(node.has_value()) << text << ": " << node.error().to_string();
  return node ? *node : json::Value();
}

// Reads `text` as a T on the direct path (from the text, with positions) or
// on the buffered path (from the parsed tree).
template <typename T>
json::ReadResult<T> read_direct(std::string_view text) {
  // Parses and reads in one call, so a syntax error in the text comes back here as a read error
  // rather than as a test failure.
  return json::read_document<T>(text);
}

template <typename T>
json::ReadResult<T> read_buffered(std::string_view text) {
  // Goes through parsed(), so invalid text fails the test at that point instead of producing a
  // read error.
  const json::Value node = parsed(text);
  T out{};
  // read_form fills out in place and returns only a Status. A failed status is turned into the
  // error side of the ReadResult.
  if (auto status = json::read_form(node, json::ReadContext::buffered(), out); !status) {
    return tl::make_unexpected(status.error());
  }
  return out;
}

// The message of a failed read on both paths, which must agree; the direct
// path must also say where it stopped.
template <typename T>
std::string failure(std::string_view text) {
  auto direct = read_direct<T>(text);
  auto buffered = read_buffered<T>(text);
  // A success on either path returns a sentinel string, so the caller's EXPECT_EQ fails with a
  // readable value and error() is never called on a success.
  if (direct || buffered) return "<read succeeded>";
  // Only the direct path is required to carry a position; the buffered error is compared by
  // message alone.
  EXPECT_TRUE(direct.error().has_position()) << text;
  EXPECT_EQ(direct.error().message(), buffered.error().message()) << text;
  return direct.error().message();
}

}  // namespace

// ---- Parsing -------------------------------------------------------------------------

TEST(Parse, KeepsMembersInReadOrderWithDuplicates) {
  // The key "b" appears twice and both copies are kept, in the order they were read.
  const json::Value node = parsed(R"({"b": 1, "a": 2, "b": 3})");
  ASSERT_TRUE(node.is_object());
  std::vector<std::string> keys;
  for (const json::Member& member : node.as_object()) keys.push_back(member.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "b"}));
  // find returns the later of the two "b" members, so the value is 3, not 1.
  EXPECT_EQ(node.find("b")->as_unsigned(), 3u);
  // A key that is absent gives nullptr rather than an error.
  EXPECT_EQ(node.find("c"), nullptr);
}

// The kind follows the spelling, not the value. A plain integer that fits in uint64 is Unsigned,
// and this includes "-0". A negative integer that fits in int64 is Signed. One past the uint64
// maximum becomes Float. Any fraction or exponent gives Float even when the value is whole, as
// with "3.0" and "1e2".
TEST(Parse, KeepsIntegersApartFromOtherNumbers) {
  using Kind = json::Value::Kind;
  const struct {
    std::string_view text;
    Kind kind;
  } cases[] = {
      {"0", Kind::Unsigned},
      {"-0", Kind::Unsigned},
      {"18446744073709551615", Kind::Unsigned},
      {"-1", Kind::Signed},
      {"-9223372036854775808", Kind::Signed},
      {"18446744073709551616", Kind::Float},
      {"3.0", Kind::Float},
      {"1e2", Kind::Float},
      {"-0.5", Kind::Float},
  };
  for (const auto& c : cases) EXPECT_EQ(parsed(c.text).kind(), c.kind) << c.text;
  // The two ends of the integer ranges must come back exactly, with no rounding through a double.
  EXPECT_EQ(parsed("18446744073709551615").as_unsigned(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(parsed("-9223372036854775808").as_signed(), std::numeric_limits<std::int64_t>::min());
}

TEST(Parse, AcceptsWhitespaceAroundTheValueOnly) {
  // All four JSON whitespace characters are accepted both before and after the single top-level
  // value.
  EXPECT_TRUE(json::parse(" \t\r\n{} \n\r\t").has_value());
  EXPECT_TRUE(json::parse("\"caf\xc3\xa9 \\u00e9\\ud83d\\ude00\"").has_value());
}

TEST(Parse, RefusesMalformedTextWithThePlaceOfTheFault) {
  const struct {
    std::string_view text;
    std::string_view fragment;
    int line;
    int column;
  } cases[] = {
      {"{\"a\": 1} x", "expected end of input", 1, 10},
      {"{\"a\": 1}\n,", "expected end of input", 2, 1},
      {"[1,\n x]", "invalid literal", 2, 2},
      {"[1,]", "unexpected ']'", 1, 4},
      {"{\"a\" 1}", "expected ':'", 1, 6},
      {"", "unexpected end of input", 1, 0},
      {"[1, 2", "unexpected end of input", 1, 5},
      {"tru", "invalid literal", 1, 3},
      {"01", "expected end of input", 1, 2},
      {"\"a\tb\"", "control character", 1, 3},
      {"\"\\ud800\"", "surrogate", 1, 8},
      {"\"\xff\"", "ill-formed UTF-8", 1, 2},
      {"\"caf\xc3\"", "ill-formed UTF-8", 1, 6},
      {"[\xc3\xa9]", "invalid literal", 1, 2},
      {"// note\n{}", "invalid literal", 1, 1},
      // A NUL is a character like any other, never the end of the text.
      {"{\"version\": 2}\0xyz"sv, "invalid character NUL outside a string", 1, 15},
      {"{\"version\": 2}\0"sv, "invalid character NUL outside a string", 1, 15},
      {"[1,\0 2]"sv, "invalid character NUL outside a string", 1, 4},
      {"\0"sv, "invalid character NUL outside a string", 1, 1},
      {"\"a\0b\""sv, "control character U+0000 (NUL) must be escaped", 1, 3},
  };
  for (const auto& c : cases) {
    auto result = json::parse(c.text);
    ASSERT_FALSE(result.has_value()) << c.text;
    const json::Error& error = result.error();
    EXPECT_NE(error.message().find(c.fragment), std::string::npos) << c.text << ": " << error.message();
    // The message may carry neither of these prefixes; the place of the fault is given only
    // through line() and column().
    EXPECT_EQ(error.message().find("[json.exception"), std::string::npos) << error.message();
    EXPECT_EQ(error.message().find("parse error at"), std::string::npos) << error.message();
    EXPECT_EQ(error.line(), c.line) << c.text;
    EXPECT_EQ(error.column(), c.column) << c.text;
  }
}

TEST(Parse, RefusesNestingBeyondTheLimitWithoutExhaustingTheStack) {
  // Builds depth opening brackets followed by depth closing ones, so the text nests exactly depth
  // levels.
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(json::parse(nested(json::kMaxDepth)).has_value());

  auto one_too_deep = json::parse(nested(json::kMaxDepth + 1));
  ASSERT_FALSE(one_too_deep.has_value());
  // The expected column is written out, so this text depends on the current value of kMaxDepth and
  // must change if the limit changes.
  EXPECT_EQ(one_too_deep.error().to_string(), "recursion limit exceeded at line 1 column 129");

  // Hostile files: far deeper than any stack could recurse, closed or not.
  for (const std::string& hostile : {std::string(100000, '['), nested(100000), [] {
                                       std::string text;
                                       for (int i = 0; i < 100000; ++i) text += "{\"a\":";
                                       return text;
                                     }()}) {
    auto result = json::parse(hostile);
    ASSERT_FALSE(result.has_value());
    // Only the message is compared here; the position is not checked for these inputs.
    EXPECT_EQ(result.error().message(), "recursion limit exceeded");
  }
}

TEST(Parse, SurvivesArbitraryDamageToValidText) {
  // Every reader of outside input starts here: whatever bytes arrive, the
  // parser answers with a tree or an error, never a crash.
  const std::string seed =
      R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","n":[1,-2,3.5e-7,{"k":null}],"s":"\u00e9\t\"x\"","b":true})";
  // A fixed seed makes every round the same on every run, so a failing text can be reproduced.
  std::mt19937 random(20240305);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string text = seed;
    // Rounds cycle through 1, 2, 3 and 4 edits.
    const int edits = 1 + round % 4;
    for (int e = 0; e < edits; ++e) {
      // at can equal text.size(), so an insertion may land at the very end. Erasing and replacing
      // skip that position because no character is there.
      const auto at = static_cast<std::size_t>(random() % (text.size() + 1));
      // Picks one of three edits: insert a random byte, delete one byte, or overwrite one byte.
      switch (random() % 3) {
        case 0:
          text.insert(at, 1, static_cast<char>(byte(random)));
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = static_cast<char>(byte(random));
          break;
      }
    }
    auto result = json::parse(text);
    if (!result) {
      // A text may still parse after damage, and nothing is asserted then. A failure must at least
      // carry a message that is not empty.
      EXPECT_FALSE(result.error().message().empty()) << text;
    }
  }
}

// ---- Scalars -------------------------------------------------------------------------

TEST(ReadScalar, IntegersTakeOnlyWholeNumbersWithinTheirRange) {
  EXPECT_EQ(read_direct<std::int32_t>("2147483647").value(), 2147483647);
  EXPECT_EQ(read_direct<std::int32_t>("-2147483648").value(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(read_direct<std::int32_t>("-1").value(), -1);
  EXPECT_EQ(read_direct<std::uint64_t>("18446744073709551615").value(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(read_direct<std::int64_t>("-9223372036854775808").value(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(read_direct<std::uint8_t>("255").value(), 255);
  EXPECT_EQ(read_direct<std::uint32_t>("4294967295").value(), 4294967295u);

  EXPECT_EQ(failure<std::int32_t>("2147483648"), "invalid value: integer `2147483648`, expected i32");
  EXPECT_EQ(failure<std::int32_t>("-2147483649"), "invalid value: integer `-2147483649`, expected i32");
  EXPECT_EQ(failure<std::int32_t>("3.0"), "invalid type: floating point `3.0`, expected i32");
  // The message prints the parsed value, not the source text, so "1e2" appears as `100.0`.
  EXPECT_EQ(failure<std::int32_t>("1e2"), "invalid type: floating point `100.0`, expected i32");
  EXPECT_EQ(failure<std::int32_t>("\"3\""), "invalid type: string \"3\", expected i32");
  EXPECT_EQ(failure<std::int32_t>("null"), "invalid type: null, expected i32");
  EXPECT_EQ(failure<std::int64_t>("9223372036854775808"), "invalid value: integer `9223372036854775808`, expected i64");
  EXPECT_EQ(failure<std::uint64_t>("-1"), "invalid value: integer `-1`, expected u64");
  // One past the u64 maximum was parsed as a Float, so the refusal is a type error and shows the
  // double in exponent form.
  EXPECT_EQ(failure<std::uint64_t>("18446744073709551616"),
            "invalid type: floating point `1.8446744073709552e+19`, expected u64");
  EXPECT_EQ(failure<std::uint32_t>("4294967296"), "invalid value: integer `4294967296`, expected u32");
  EXPECT_EQ(failure<std::uint8_t>("256"), "invalid value: integer `256`, expected u8");
  EXPECT_EQ(failure<std::uint8_t>("-1"), "invalid value: integer `-1`, expected u8");
}

TEST(ReadScalar, OtherScalarsTakeOnlyTheirOwnJsonType) {
  // A double accepts integers as well as floats, but it refuses null and numeric strings.
  EXPECT_EQ(read_direct<double>("12").value(), 12.0);
  EXPECT_EQ(read_direct<double>("-3").value(), -3.0);
  EXPECT_EQ(read_direct<double>("2.5e+16").value(), 2.5e16);
  EXPECT_EQ(read_direct<bool>("false").value(), false);
  EXPECT_EQ(read_direct<std::string>(R"("a\"b\u00e9")").value(), "a\"b\xc3\xa9");

  EXPECT_EQ(failure<double>("null"), "invalid type: null, expected f64");
  EXPECT_EQ(failure<double>("\"1.5\""), "invalid type: string \"1.5\", expected f64");
  // A boolean target refuses 1, and a string target refuses arrays and objects, which are named
  // "sequence" and "map".
  EXPECT_EQ(failure<bool>("1"), "invalid type: integer `1`, expected a boolean");
  EXPECT_EQ(failure<std::string>("[]"), "invalid type: sequence, expected a string");
  EXPECT_EQ(failure<std::string>("{}"), "invalid type: map, expected a string");
}

TEST(ReadScalar, ContainersReadElementByElement) {
  EXPECT_EQ(read_direct<std::optional<std::int32_t>>("null").value(), std::nullopt);
  EXPECT_EQ(read_direct<std::optional<std::int32_t>>("7").value(), 7);
  EXPECT_EQ(read_direct<std::vector<std::int32_t>>("[]").value(), std::vector<std::int32_t>{});

  // Reading stops at the first bad element: true fails before 2.5 is reached, and the error names
  // the element type.
  EXPECT_EQ(failure<std::vector<std::int32_t>>("[1, true, 2.5]"), "invalid type: boolean `true`, expected i32");
  EXPECT_EQ(failure<std::vector<std::int32_t>>("null"), "invalid type: null, expected a sequence");
  EXPECT_EQ(failure<std::optional<std::int32_t>>("\"x\""), "invalid type: string \"x\", expected i32");
}

TEST(ReadScalar, MapsKeepTheLaterOfARepeatedKey) {
  // read_map takes one callback for each key and one for each value. Here the key callback copies
  // the key unchanged and the value callback reads an i32.
  const auto read_counts = [](const json::Value& node, const json::ReadContext& ctx,
                              std::map<std::string, std::int32_t>& out) {
    return json::read_map(
        node, ctx, out,
        [](const std::string& key, const json::Value&, const json::ReadContext&, std::string& k) {
          k = key;
          return json::Status{};
        },
        [](const json::Value& value, const json::ReadContext& c, std::int32_t& v) {
          return json::read_value(value, c, v);
        });
  };
  // read_text applies a custom reader to text. The repeated key "b" is read twice and the later
  // value 3 replaces 1 in the std::map.
  auto counts = json::read_text<std::map<std::string, std::int32_t>>(R"({"b": 1, "a": 2, "b": 3})", read_counts);
  ASSERT_TRUE(counts.has_value());
  EXPECT_EQ(*counts, (std::map<std::string, std::int32_t>{{"a", 2}, {"b", 3}}));

  auto not_a_map = json::read_text<std::map<std::string, std::int32_t>>("[]", read_counts);
  ASSERT_FALSE(not_a_map.has_value());
  // A non-object input is refused before either callback runs.
  EXPECT_EQ(not_a_map.error().message(), "invalid type: sequence, expected a map");
}

// ---- Error vocabulary ---------------------------------------------------------------

TEST(ErrorTexts, AreTheSystemsOwnWords) {
  const struct {
    json::Error error;
    std::string_view text;
  } cases[] = {
      {json::missing_field("enabled"), "missing field `enabled`"},
      {json::duplicate_field("kind"), "duplicate field `kind`"},
      {json::unknown_variant("x", {"only"}), "unknown variant `x`, expected `only`"},
      {json::unknown_variant("x", {"spread", "fixedBlocks"}),
       "unknown variant `x`, expected `spread` or `fixedBlocks`"},
      {json::unknown_variant("monday", {"Monday", "Tuesday", "Wednesday"}),
       "unknown variant `monday`, expected one of `Monday`, `Tuesday`, `Wednesday`"},
      {json::invalid_length(0, json::struct_with_elements("struct ObjectiveSetting", 1)),
       "invalid length 0, expected struct ObjectiveSetting with 1 element"},
      {json::invalid_length(1, json::struct_with_elements("struct variant SchoolEvent::TeacherRenamed", 2)),
       "invalid length 1, expected struct variant SchoolEvent::TeacherRenamed with 2 elements"},
      {json::invalid_length(2, json::elements_in_sequence(1)), "invalid length 2, expected 1 element in sequence"},
      {json::invalid_length(1, json::elements_in_sequence(0)), "invalid length 1, expected 0 elements in sequence"},
      {json::invalid_type(json::Value::null(), "struct SolverBalance"),
       "invalid type: null, expected struct SolverBalance"},
      {json::invalid_value(json::Value::signed_number(-1), "u8"), "invalid value: integer `-1`, expected u8"},
      {json::custom("UUID parsing failed: x"), "UUID parsing failed: x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.to_string(), c.text);

  // set_position leaves message() unchanged; to_string() adds " at line L column C".
  json::Error positioned("missing field `id`");
  positioned.set_position(3, 14);
  EXPECT_EQ(positioned.to_string(), "missing field `id` at line 3 column 14");
}

// describe_unexpected names what was found. Numbers and booleans are shown in backticks, and
// floats always show a decimal point, as in `3.0`. Strings are quoted with their escapes written
// back in. Arrays and objects appear only as "sequence" and "map".
TEST(ErrorTexts, NameWhatWasFound) {
  const struct {
    json::Value value;
    std::string_view text;
  } cases[] = {
      {json::Value::null(), "null"},
      {json::Value::boolean(true), "boolean `true`"},
      {json::Value::unsigned_number(5), "integer `5`"},
      {json::Value::signed_number(-5), "integer `-5`"},
      {json::Value::float_number(3.0), "floating point `3.0`"},
      {json::Value::float_number(0.5), "floating point `0.5`"},
      {json::Value::string("a\"b\\c\n"), R"(string "a\"b\\c\n")"},
      {json::Value::array(), "sequence"},
      {json::Value::object(), "map"},
  };
  for (const auto& c : cases) EXPECT_EQ(json::describe_unexpected(c.value), c.text);
}

// ---- Plain enumerations ---------------------------------------------------------------

TEST(UnitVariants, TakeTheExactNameOrTheSingleKeyObject) {
  // read_unit_variant returns the index of the matched name in this array, so "Blocked" gives 2.
  constexpr std::array<std::string_view, 3> levels = {"Soft", "Strong", "Blocked"};
  const auto read = [&](std::string_view text, const json::ReadContext& ctx) {
    return json::read_unit_variant(parsed(text), ctx, levels, "enum Level");
  };
  // Names match exactly, with no change of case and no trimming, on both paths. An object with a
  // single key whose value is null also selects that variant, and any other value gives a "unit"
  // type error.
  for (const json::ReadContext& ctx : {json::ReadContext::direct("-"), json::ReadContext::buffered()}) {
    EXPECT_EQ(read("\"Blocked\"", ctx).value(), 2u);
    EXPECT_EQ(read(R"({"Strong": null})", ctx).value(), 1u);
    EXPECT_EQ(read("\"soft\"", ctx).error().message(),
              "unknown variant `soft`, expected one of `Soft`, `Strong`, `Blocked`");
    EXPECT_EQ(read("\" Soft\"", ctx).error().message(),
              "unknown variant ` Soft`, expected one of `Soft`, `Strong`, `Blocked`");
    EXPECT_EQ(read(R"({"Strong": 1})", ctx).error().message(), "invalid type: integer `1`, expected unit");
    EXPECT_EQ(read(R"({"Strong": []})", ctx).error().message(), "invalid type: sequence, expected unit");
  }
  // An empty object stands for the null only where variant indexes are taken.
  EXPECT_EQ(read(R"({"Strong": {}})", json::ReadContext::buffered()).value(), 1u);
  EXPECT_EQ(read(R"({"Strong": {}})", json::ReadContext::direct("-")).error().message(),
            "invalid type: map, expected unit");
  EXPECT_EQ(read(R"({"Strong": {}})", json::ReadContext::buffered().without_enum_indexes()).error().message(),
            "invalid type: map, expected unit");
  // Where names alone are taken, a refusal names the enumeration; where
  // variant indexes are taken too (event payloads), it names the forms.
  struct Refusal {
    const char* text;
    std::string names_only;
    std::string with_indexes;
  };
  // Objects with zero keys or two keys break the single-key rule. That is a value error in the
  // with-indexes wording but a type error in the names-only wording.
  const std::vector<Refusal> refusals = {
      {R"({"Soft": null, "Strong": null})", "invalid type: map, expected enum Level",
       "invalid value: map, expected map with a single key"},
      {"{}", "invalid type: map, expected enum Level", "invalid value: map, expected map with a single key"},
      {"true", "invalid type: boolean `true`, expected enum Level",
       "invalid type: boolean `true`, expected string or map"},
      {"-1", "invalid type: integer `-1`, expected enum Level", "invalid type: integer `-1`, expected string or map"},
      {"1.0", "invalid type: floating point `1.0`, expected enum Level",
       "invalid type: floating point `1.0`, expected string or map"},
      {"null", "invalid type: null, expected enum Level", "invalid type: null, expected string or map"},
      {"[\"Soft\"]", "invalid type: sequence, expected enum Level", "invalid type: sequence, expected string or map"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(read(r.text, json::ReadContext::direct("-")).error().message(), r.names_only);
    EXPECT_EQ(read(r.text, json::ReadContext::buffered().without_enum_indexes()).error().message(), r.names_only);
    EXPECT_EQ(read(r.text, json::ReadContext::buffered()).error().message(), r.with_indexes);
  }
}

// ---- Records ------------------------------------------------------------------------

namespace {

// A record with two required members and two defaulted ones. The order of the calls in fields()
// also sets the positions used by the array form, and a full array has 4 elements.
struct Sample {
  std::int32_t id = 0;
  std::string name;
  std::optional<std::int32_t> note;
  bool flag = true;

  // Appears in messages as "struct Sample".
  static constexpr std::string_view kRecordName = "Sample";
  static void fields(auto& self, auto& f) {
    f.required("id", self.id);
    f.required("name", self.name);
    // Defaulted members may be absent. The tests show that note then stays nullopt and flag stays
    // true.
    f.defaulted("note", self.note);
    f.defaulted("flag", self.flag);
  }
  bool operator==(const Sample&) const = default;
};

}  // namespace

// Keys may come in any order. Unknown keys are skipped whatever they contain, even when repeated;
// "extra" appears twice. "Id" does not match "id". A null note reads as nullopt.
TEST(StructReader, ReadsTheObjectFormByKey) {
  const struct {
    std::string_view text;
    Sample expected;
  } cases[] = {
      {R"({"id": 1, "name": "x"})", {1, "x", std::nullopt, true}},
      {R"({"flag": false, "name": "x", "note": 4, "id": 1})", {1, "x", 4, false}},
      {R"({"id": 1, "name": "x", "note": null})", {1, "x", std::nullopt, true}},
      {R"({"id": 1, "extra": {"deep": [1, {"a": null}]}, "name": "x", "extra": [], "Id": "?"})",
       {1, "x", std::nullopt, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_direct<Sample>(c.text).value(), c.expected) << c.text;
    EXPECT_EQ(read_buffered<Sample>(c.text).value(), c.expected) << c.text;
  }
}

TEST(StructReader, RefusesTheObjectFormsThatBreakTheRules) {
  // Repeating a known field is refused, even when both values are null.
  EXPECT_EQ(failure<Sample>(R"({"id": 1, "name": "x", "id": 1})"), "duplicate field `id`");
  EXPECT_EQ(failure<Sample>(R"({"id": 1, "name": "x", "note": null, "note": null})"), "duplicate field `note`");
  // When several required fields are missing, the first one in declaration order is reported, so
  // "{}" names id and not name.
  EXPECT_EQ(failure<Sample>("{}"), "missing field `id`");
  EXPECT_EQ(failure<Sample>(R"({"name": "x"})"), "missing field `id`");
  EXPECT_EQ(failure<Sample>(R"({"ID": 1, "name": "x"})"), "missing field `id`");
  EXPECT_EQ(failure<Sample>(R"({"id": 1})"), "missing field `name`");
  // defaulted means the field may be absent, not that it accepts null: a null flag is still read
  // as a bool and refused.
  EXPECT_EQ(failure<Sample>(R"({"id": 1, "name": "x", "flag": null})"), "invalid type: null, expected a boolean");
  EXPECT_EQ(failure<Sample>(R"({"id": "1", "name": "x"})"), "invalid type: string \"1\", expected i32");
  EXPECT_EQ(failure<Sample>("null"), "invalid type: null, expected struct Sample");
  EXPECT_EQ(failure<Sample>("\"x\""), "invalid type: string \"x\", expected struct Sample");
}

// In the array form values are assigned by position, and trailing defaulted members may be left
// out. Fewer values than the required ones fail with the total count of 4.
TEST(StructReader, ReadsTheArrayFormByPosition) {
  EXPECT_EQ(read_direct<Sample>(R"([1, "x"])").value(), (Sample{1, "x", std::nullopt, true}));
  EXPECT_EQ(read_buffered<Sample>(R"([1, "x", 4, false])").value(), (Sample{1, "x", 4, false}));

  EXPECT_EQ(failure<Sample>("[]"), "invalid length 0, expected struct Sample with 4 elements");
  EXPECT_EQ(failure<Sample>("[1]"), "invalid length 1, expected struct Sample with 4 elements");
  // The second position must be the string name, so 2 is refused there.
  EXPECT_EQ(failure<Sample>(R"([1, 2])"), "invalid type: integer `2`, expected a string");

  // A surplus value is worded differently on the two paths.
  const std::string_view surplus = R"([1, "x", 4, false, 9])";
  // The direct path stops at the ninth character of the surplus value. That character is at column
  // 20 and is reported as trailing characters.
  EXPECT_EQ(read_direct<Sample>(surplus).error().to_string(), "trailing characters at line 1 column 20");
  EXPECT_EQ(read_buffered<Sample>(surplus).error().message(), "invalid length 5, expected 4 elements in sequence");
}

// The command_arguments context reads from a tree, like the buffered path, but it words a surplus
// as "fewer elements in array". Its errors carry no position.
TEST(StructReader, ReadsACommandArgumentWithoutPositionsAndWithItsOwnSurplusWording) {
  const auto argument = [](std::string_view text) -> json::ReadResult<Sample> {
    Sample out{};
    if (auto status = json::read_form(parsed(text), json::ReadContext::command_arguments(), out); !status) {
      return tl::make_unexpected(status.error());
    }
    return out;
  };
  EXPECT_EQ(argument(R"({"name": "x", "id": 1})").value(), (Sample{1, "x", std::nullopt, true}));
  EXPECT_EQ(argument(R"([1, "x", 4, false])").value(), (Sample{1, "x", 4, false}));

  const auto surplus = argument(R"([1, "x", 4, false, 9, 10])");
  EXPECT_EQ(surplus.error().message(), "invalid length 6, expected fewer elements in array");
  EXPECT_FALSE(surplus.error().has_position());
  EXPECT_EQ(argument("[1]").error().message(), "invalid length 1, expected struct Sample with 4 elements");
  EXPECT_EQ(argument(R"({"id": 1})").error().message(), "missing field `name`");
  EXPECT_FALSE(argument(R"({"id": true})").error().has_position());
}

// ---- Internally tagged unions ----------------------------------------------------------

namespace {

// A two-variant union for the tag rules: "circle" {radius} or "square"
// {side, label = ""}.
struct Circle {
  // Each variant gives kTag for the value of the tag key and kRecordName for messages.
  std::int32_t radius = 0;
  static constexpr std::string_view kTag = "circle";
  static constexpr std::string_view kRecordName = "Circle";
  static void fields(auto& self, auto& f) { f.required("radius", self.radius); }
  bool operator==(const Circle&) const = default;
};
struct Square {
  std::int32_t side = 0;
  std::string label;
  static constexpr std::string_view kTag = "square";
  static constexpr std::string_view kRecordName = "Square";
  static void fields(auto& self, auto& f) {
    f.required("side", self.side);
    f.defaulted("label", self.label);
  }
  bool operator==(const Square&) const = default;
};
// Inherits the TaggedUnion constructors, so a Circle or a Square converts straight into a Shape.
// kSpelling sets the tag key "kind" and the name "Shape" used in messages.
struct Shape : json::TaggedUnion<Circle, Square> {
  using TaggedUnion::TaggedUnion;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "Shape"};
  bool operator==(const Shape&) const = default;
};

}  // namespace

// The tag may appear anywhere among the keys. Keys of the other variant, such as radius here, are
// ignored. In the array form the tag comes first and the variant's fields follow by position.
TEST(TaggedUnion, FindsTheTagAnywhereAndReadsTheRestAsTheVariant) {
  const Shape square = Square{3, "x"};
  for (std::string_view text :
       {R"({"kind": "square", "side": 3, "label": "x"})", R"({"side": 3, "label": "x", "kind": "square", "radius": 9})",
        R"(["square", 3, "x"])"}) {
    EXPECT_EQ(read_direct<Shape>(text).value(), square) << text;
    EXPECT_EQ(read_buffered<Shape>(text).value(), square) << text;
  }
  EXPECT_EQ(read_direct<Shape>(R"(["circle", 2])").value(), Shape(Circle{2}));
}

TEST(TaggedUnion, RefusesBadTagsAndPayloads) {
  EXPECT_EQ(failure<Shape>(R"({"side": 3})"), "missing field `kind`");
  // An empty array has no first element to serve as the tag, so it is reported as a missing tag
  // field.
  EXPECT_EQ(failure<Shape>("[]"), "missing field `kind`");
  EXPECT_EQ(failure<Shape>(R"({"kind": "square", "side": 3, "kind": "square"})"), "duplicate field `kind`");
  // Tags are compared exactly, so "Square" is unknown. The list of tags follows the order of the
  // variants.
  EXPECT_EQ(failure<Shape>(R"({"kind": "Square", "side": 3})"),
            "unknown variant `Square`, expected `circle` or `square`");
  EXPECT_EQ(failure<Shape>(R"({"kind": null})"), "invalid type: null, expected variant identifier");
  EXPECT_EQ(failure<Shape>("null"), "invalid type: null, expected internally tagged enum Shape");
  EXPECT_EQ(failure<Shape>("\"square\""), "invalid type: string \"square\", expected internally tagged enum Shape");
  EXPECT_EQ(failure<Shape>(R"({"kind": "square"})"), "missing field `side`");
  EXPECT_EQ(failure<Shape>(R"({"kind": "square", "side": 1, "side": 1})"), "duplicate field `side`");
  // The length message joins union_name and the variant's kRecordName, and it counts only the
  // variant's fields after the tag.
  EXPECT_EQ(failure<Shape>(R"(["square"])"), "invalid length 0, expected struct variant Shape::Square with 2 elements");
  // The payload of a tagged union is always buffered, so a surplus value has
  // the buffered wording on both paths.
  EXPECT_EQ(failure<Shape>(R"(["circle", 2, 3, 4])"), "invalid length 3, expected 1 element in sequence");
}

TEST(TaggedUnion, TakesAVariantIndexAsTagOnlyOnTheBufferedPath) {
  // On the buffered path an integer tag is taken as a variant position, so 1 picks Square, and the
  // missing label takes its default.
  EXPECT_EQ(read_buffered<Shape>(R"({"kind": 1, "side": 3})").value(), Shape(Square{3, ""}));
  EXPECT_EQ(read_buffered<Shape>(R"([0, 2])").value(), Shape(Circle{2}));
  // Indexes must lie in [0, number of variants). A negative number is refused as the wrong type,
  // not as out of range.
  EXPECT_EQ(read_buffered<Shape>(R"({"kind": 2})").error().message(),
            "invalid value: integer `2`, expected variant index 0 <= i < 2");
  EXPECT_EQ(read_buffered<Shape>(R"({"kind": -1})").error().message(),
            "invalid type: integer `-1`, expected variant identifier");
  // The direct path never accepts an integer tag, whether in the object form or the array form.
  EXPECT_EQ(read_direct<Shape>(R"({"kind": 1, "side": 3})").error().message(),
            "invalid type: integer `1`, expected variant identifier");
  EXPECT_EQ(read_direct<Shape>(R"([0, 2])").error().message(),
            "invalid type: integer `0`, expected variant identifier");
}
namespace {

constexpr std::array<std::string_view, 3> kLevels = {"Soft", "Strong", "Blocked"};

// Calls json::parse directly instead of going through parsed(), then reads the node as a Level.
json::ReadResult<std::size_t> read_level(std::string_view text, const json::ReadContext& ctx) {
  auto node = json::parse(text);
  EXPECT_TRUE(node.has_value());
  return json::read_unit_variant(*node, ctx, kLevels, "enum Level");
}

}  // namespace

TEST(UnitVariantIndexes, AreTakenOnlyOnTheBufferedPathUnlessRefused) {
  const auto buffered = json::ReadContext::buffered();
  // The buffered context accepts a bare integer as a unit variant index in [0, 3).
  EXPECT_EQ(read_level("2", buffered).value(), 2u);
  EXPECT_EQ(read_level("3", buffered).error().message(),
            "invalid value: integer `3`, expected variant index 0 <= i < 3");

  // without_enum_indexes keeps the buffered path but turns off bare indexes, while names are still
  // accepted.
  const auto names_only = buffered.without_enum_indexes();
  EXPECT_TRUE(names_only.is_buffered());
  EXPECT_FALSE(names_only.accepts_enum_indexes());
  EXPECT_EQ(read_level("2", names_only).error().message(), "invalid type: integer `2`, expected enum Level");
  EXPECT_EQ(read_level("\"Strong\"", names_only).value(), 1u);

  // A direct context never accepts indexes.
  const auto direct = json::ReadContext::direct("2");
  EXPECT_FALSE(direct.accepts_enum_indexes());
  EXPECT_EQ(read_level("2", direct).error().message(), "invalid type: integer `2`, expected enum Level");
}

// without_enum_indexes affects unit variants only. read_tag still accepts the integer tag 1 as
// variant 1.
TEST(UnitVariantIndexes, RefusingThemLeavesUnionTagIndexesAlone) {
  constexpr std::array<std::string_view, 2> tags = {"spread", "fixedBlocks"};
  auto node = json::parse(R"({"kind": 1})");
  ASSERT_TRUE(node.has_value());
  const auto names_only = json::ReadContext::buffered().without_enum_indexes();
  auto tagged = json::read_tag(*node, names_only, "kind", tags, "internally tagged enum BlockPattern");
  ASSERT_TRUE(tagged.has_value());
  EXPECT_EQ(tagged->variant, 1u);
}

// offset() is the 1-based position of a value's last character. In the array, 12 occupies columns
// 2 and 3, so its offset is 3 even though the comma after it was read. The closing bracket is at
// column 26.
TEST(Parse, EveryValueEndsAtItsOwnLastCharacter) {
  // The lexer reads one character past a number; that character must not
  // count, or errors about numbers point one column too far.
  const json::Value node = parsed(R"([12,true,"s",null,-4.5e1 ] )");
  std::vector<std::int64_t> ends;
  for (const json::Value& element : node.as_array()) ends.push_back(element.offset());
  EXPECT_EQ(ends, (std::vector<std::int64_t>{3, 8, 12, 17, 24}));
  EXPECT_EQ(node.offset(), 26);
  EXPECT_EQ(parsed("7").offset(), 1);

  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {
      {"[1, 2.5, 3]", "invalid type: floating point `2.5`, expected i32 at line 1 column 7"},
      {"[1,\n  2147483648 ]", "invalid value: integer `2147483648`, expected i32 at line 2 column 12"},
      {"[1,\n  2147483648]", "invalid value: integer `2147483648`, expected i32 at line 2 column 12"},
      {"[1,\n  -3e0\n]", "invalid type: floating point `-3.0`, expected i32 at line 2 column 6"},
      {"[2.5]", "invalid type: floating point `2.5`, expected i32 at line 1 column 4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_direct<std::vector<std::int32_t>>(c.text).error().to_string(), c.error) << c.text;
  }
  EXPECT_EQ(read_direct<std::int32_t>(" 2.5").error().to_string(),
            "invalid type: floating point `2.5`, expected i32 at line 1 column 4");
}

TEST(StructReader, ErrorsOnTheDirectPathSayWhereReadingStopped) {
  const struct {
    std::string_view text;
    std::string_view error;
  } cases[] = {
      {"{\n  \"id\": 1,\n  \"name\": \"x\",\n  \"id\": 2\n}", "duplicate field `id` at line 4 column 9"},
      {"{\n  \"id\": 1\n}", "missing field `name` at line 3 column 1"},
      {"{\n  \"id\": true,\n  \"name\": \"x\"\n}", "invalid type: boolean `true`, expected i32 at line 2 column 12"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_direct<Sample>(c.text).error().to_string(), c.error);
}

TEST(Parse, NumbersBeyondTheDoubleRangeAreRefusedInTheReadersOwnWords) {
  for (std::string_view text : {"[1.0e400]", "-1e400"}) {
    auto result = json::parse(text);
    ASSERT_FALSE(result.has_value()) << text;
    EXPECT_EQ(result.error().message().rfind("number overflow parsing '", 0), 0u) << result.error().message();
    EXPECT_TRUE(result.error().has_position());
  }
  EXPECT_EQ(json::parse("1e-400").value().as_float(), 0.0);
}

// The ReadContext passed in is a temporary that ends with the constructor's full expression. The
// later calls to required_with and read must therefore work without it.
TEST(StructReader, StaysValidWhenBuiltFromATemporaryContext) {
  const json::Value node = parsed(R"({"id": 4, "name": "x", "id": 5})");
  std::int32_t id = 0;
  json::StructReader reader(json::ReadContext::buffered(), "struct Sample");
  // required_with registers a required field together with its own read callback. The second "id"
  // is still caught as a duplicate, and the buffered path reports it with no position.
  reader.required_with("id",
                       [&](const json::Value& n, const json::ReadContext& c) { return json::read_value(n, c, id); });
  auto status = reader.read(node);
  ASSERT_FALSE(status.has_value());
  EXPECT_EQ(status.error().to_string(), "duplicate field `id`");
}
