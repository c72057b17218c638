/*
 * Tests the JSON text output: append_quoted's escaping, format_figure's number text, the Writer's
 * compact and pretty layouts, and to_text for nlohmann::json trees. Quoted strings and figures are
 * also parsed back through read_text and parse, so the tests check that written text reads back as
 * the same bytes or the same double bit pattern. sample drives the Writer through chained key and
 * value calls the way a record writer would, appending after text already in the output string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"

namespace json = quorvel_common::json;

namespace {

// append_quoted appends to the string it is given, so starting from an empty string leaves only
// the quoted text.
std::string as_json_string(std::string_view text) {
  std::string out;
  json::append_quoted(out, text);
  return out;
}

TEST(QuotedString, EscapesOnlyQuotesBackslashesAndControls) {
  const struct {
    std::string_view text;
    std::string_view written;
  } cases[] = {
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"C:\\dir", R"("C:\\dir")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string_view("\0\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
      {"\x0b\x1b", R"("\u000b\u001b")"},
      // The solidus, DEL and every non-ASCII character stay as they are.
      {"a/b\x7f", "\"a/b\x7f\""},
      {"Matem\xc3\xa0tiques \xe2\x82\xac \xf0\x9f\x93\x85", "\"Matem\xc3\xa0tiques \xe2\x82\xac \xf0\x9f\x93\x85\""},
  };
  for (const auto& c : cases) EXPECT_EQ(as_json_string(c.text), c.written);
}

TEST(QuotedString, ReadsBackAsTheSameText) {
  std::string every_byte_below_128;
  // All 128 ASCII bytes, NUL and every control included, plus multi-byte characters, so every
  // escape form the writer uses must decode back to the byte it stands for.
  for (int c = 0; c < 128; ++c) every_byte_below_128 += static_cast<char>(c);
  every_byte_below_128 += "\xc3\xa9\xe2\x82\xac";
  auto back = json::read_text<std::string>(
      as_json_string(every_byte_below_128),
      [](const json::Value& n, const json::ReadContext& c, std::string& out) { return json::read_value(n, c, out); });
  ASSERT_TRUE(back.has_value()) << back.error().to_string();
  EXPECT_EQ(*back, every_byte_below_128);
}

TEST(Figure, IsTheShortestRoundTripTextWithAFractionOrASignedExponent) {
  const struct {
    double value;
    std::string_view text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {12.0, "12.0"},
      {-3.0, "-3.0"},
      {0.1, "0.1"},
      {0.30000000000000004, "0.30000000000000004"},
      {123456.789, "123456.789"},
      {-2.5, "-2.5"},
      {1e-5, "0.00001"},
      {1.25e-5, "0.0000125"},
      {1e-6, "1e-6"},
      {-1.5e-7, "-1.5e-7"},
      {1e15, "1000000000000000.0"},
      {9007199254740993.0, "9007199254740992.0"},
      {1e16, "1e+16"},
      {2.5e16, "2.5e+16"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  // Whole values get a trailing .0, plain notation holds from 1e-5 up to 1e15, 1e16 and above
  // switch to an exponent with an explicit +, and NaN and both infinities become null. The literal
  // 9007199254740993.0 cannot be held by a double and rounds to 9007199254740992 before
  // format_figure sees it.
  for (const auto& c : cases) EXPECT_EQ(json::format_figure(c.value), c.text) << c.text;
}

TEST(Figure, ReadsBackBitForBit) {
  // A fixed seed makes the 20000 random bit patterns the same on every run; non-finite patterns
  // are skipped because they are written as null, not as a float.
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = json::format_figure(value);
    auto back = json::parse(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Whole values are written with .0, and this check requires every figure to come back as a
    // Float, not as an integer.
    ASSERT_EQ(back->kind(), json::Value::Kind::Float) << text;
    const double read_back = back->as_float();
    // memcmp compares bits, so a sign lost from -0.0 would fail here, which == on doubles would
    // not catch.
    EXPECT_EQ(std::memcmp(&read_back, &value, sizeof value), 0) << text;
  }
}

// One record with every kind of value, written through the Writer as a
// record writer would.
std::string sample(json::Layout layout) {
  // The leading text shows the Writer appends to the string rather than replacing its contents.
  std::string out = "prefix:";
  json::Writer w(out, layout);
  w.begin_object();
  w.key("name").string("Aula \"1\"");
  w.key("count").integer(-3);
  w.key("big").unsigned_integer(std::numeric_limits<std::uint64_t>::max());
  w.key("ratio").figure(12.0);
  w.key("flag").boolean(true);
  w.key("none").null();
  // An empty container stays on one line as [] or {} even in the pretty layout.
  w.key("empty").begin_array().end_array();
  w.key("nothing").begin_object().end_object();
  w.key("rows").begin_array();
  w.begin_object().key("a").integer(1).end_object();
  w.begin_array().integer(2).integer(3).end_array();
  w.end_array();
  w.end_object();
  return out;
}

TEST(Writer, CompactLayoutHasNoWhitespace) {
  EXPECT_EQ(sample(json::Layout::Compact),
            R"(prefix:{"name":"Aula \"1\"","count":-3,"big":18446744073709551615,"ratio":12.0,"flag":true,)"
            R"("none":null,"empty":[],"nothing":{},"rows":[{"a":1},[2,3]]})");
}

TEST(Writer, PrettyLayoutPutsEachMemberOnItsOwnIndentedLine) {
  EXPECT_EQ(sample(json::Layout::Pretty),
            "prefix:{\n"
            "  \"name\": \"Aula \\\"1\\\"\",\n"
            "  \"count\": -3,\n"
            "  \"big\": 18446744073709551615,\n"
            "  \"ratio\": 12.0,\n"
            "  \"flag\": true,\n"
            "  \"none\": null,\n"
            "  \"empty\": [],\n"
            "  \"nothing\": {},\n"
            "  \"rows\": [\n"
            "    {\n"
            "      \"a\": 1\n"
            "    },\n"
            "    [\n"
            "      2,\n"
            "      3\n"
            "    ]\n"
            "  ]\n"
            "}");
}

TEST(Writer, TopLevelScalarsAndEmptyContainersStandAlone) {
  for (json::Layout layout : {json::Layout::Compact, json::Layout::Pretty}) {
    std::string out;
    // The most negative int64 is written in full; its magnitude has no int64 counterpart, so the
    // text must not come from negating it.
    json::Writer(out, layout).integer(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(out, "-9223372036854775808");
    out.clear();
    json::Writer(out, layout).begin_object().end_object();
    EXPECT_EQ(out, "{}");
    out.clear();
    json::Writer(out, layout).begin_array().end_array();
    EXPECT_EQ(out, "[]");
  }
}

TEST(Writer, JsonValuesComeOutWithKeysInByteOrder) {
  const nlohmann::json value = {
      {"b", 1}, {"a", {{"z", nullptr}, {"y", 0.5}}}, {"B", true}, {"\xc3\xa9", "x"}, {"aa", nlohmann::json::array()}};
  // Keys come out ordered by bytes, not by insertion: B (0x42) precedes the lower-case keys, a
  // precedes aa precedes b, and the key whose first byte is above 0x7f comes last.
  EXPECT_EQ(json::to_text(value), R"({"B":true,"a":{"y":0.5,"z":null},"aa":[],"b":1,)"
                                  "\"\xc3\xa9\":\"x\"}");
  EXPECT_EQ(json::to_text(value, json::Layout::Pretty),
            "{\n  \"B\": true,\n  \"a\": {\n    \"y\": 0.5,\n    \"z\": null\n  },\n  \"aa\": [],\n  \"b\": 1,\n"
            "  \"\xc3\xa9\": \"x\"\n}");
  EXPECT_EQ(json::to_text(nlohmann::json(-5)), "-5");
  EXPECT_EQ(json::to_text(nlohmann::json(std::numeric_limits<std::uint64_t>::max())), "18446744073709551615");
  // A double held in the tree gets the same trailing .0 as format_figure.
  EXPECT_EQ(json::to_text(nlohmann::json(2.0)), "2.0");
}

}  // namespace
