/*
 * Tests the Uuid value type. It covers parsing of four text forms in either case, the exact
 * message for each refused shape, reading from a parsed JSON node on both the buffered and direct
 * paths, ordering and hashing, and making random and name-based identifiers. The read_id helper
 * first parses the JSON text, then runs read_value with the chosen context. A parse failure and a
 * read failure are therefore checked as separate steps. Only the direct context is handed the
 * source text, and the one error checked for a line and column goes through it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

#include "common/json/read.hpp"
#include "common/uuid.hpp"

namespace json = quorvel_common::json;
using quorvel_common::Uuid;

namespace {

// Every accepted form must print back as exactly this text, so to_string always yields the
// lowercase hyphenated form whatever case or wrapping the input had.
constexpr std::string_view kCanonical = "67e55044-10b1-426f-9247-bb680e5fe0c8";

// Callers here pass well-formed JSON only, since the node is dereferenced after the parse check.
json::ReadResult<Uuid> read_id(std::string_view text, bool buffered) {
  auto node = json::parse(text);
  EXPECT_TRUE(node.has_value()) << text;
  // buffered() is built without the text, while direct(text) keeps it for error positions.
  const auto ctx = buffered ? json::ReadContext::buffered() : json::ReadContext::direct(text);
  Uuid out;
  // A failed read becomes an unexpected holding the same error object, so callers can call both
  // message() and to_string() on it.
  if (auto status = read_value(*node, ctx, out); !status) return tl::make_unexpected(status.error());
  return out;
}

// The forms are hyphenated, bare 32 digits, braced, and `urn:uuid:` prefixed. Digits may even mix
// cases within one text.
TEST(UuidText, AcceptsTheFourFormsInEitherCase) {
  for (std::string_view text : {
           "67e55044-10b1-426f-9247-bb680e5fe0c8",
           "67E55044-10B1-426F-9247-BB680E5FE0C8",
           "67e5504410b1426f9247bb680e5fe0c8",
           "67E5504410B1426F9247BB680E5FE0C8",
           "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
           "{67E55044-10b1-426F-9247-bb680e5fe0c8}",
           "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8",
           "urn:uuid:67E55044-10B1-426F-9247-BB680E5FE0C8",
       }) {
    auto id = Uuid::parse(text);
    ASSERT_TRUE(id.has_value()) << text << ": " << id.error();
    EXPECT_EQ(id->to_string(), kCanonical) << text;
  }
}

// Positions in messages count from 1, so `x` at 9 is the ninth character, and a two-byte character
// is shown whole. Group numbers count from 0. Texts with no hyphen are judged on length first, so
// the empty text reports the simple length of 32. The prefix is matched in lowercase only, so
// `URN:UUID:` fails on its first letter. A brace that is not closed exactly at the end is reported
// as a bad `{` at 1.
TEST(UuidText, RefusesEveryOtherShapeWithADescription) {
  const struct {
    std::string_view text;
    std::string_view description;
  } cases[] = {
      {"", "invalid length: expected length 32 for simple format, found 0"},
      {"67e5504410b1426f9247bb680e5fe0c", "invalid length: expected length 32 for simple format, found 31"},
      {"67e5504410b1426f9247bb680e5fe0c8a", "invalid length: expected length 32 for simple format, found 33"},
      {"g7e5504410b1426f9247bb680e5fe0c8",
       "invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], found `g` at 1"},
      {"67e55044x10b1-426f-9247-bb680e5fe0c8",
       "invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], found `x` at 9"},
      {"URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8",
       "invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], found `U` at 1"},
      {"{67e55044-10b1-426f-9247-bb680e5fe0c8",
       "invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], found `{` at 1"},
      {"\xc3\xa9"
       "7e5504410b1426f9247bb680e5fe0c8",
       "invalid character: expected an optional prefix of `urn:uuid:` followed by [0-9a-fA-F-], found `\xc3\xa9` at 1"},
      {"67e55044-10b1-426f-9247", "invalid group count: expected 5, found 4"},
      {"67e55044-10b1-426f-9247-bb680e5fe0c8-", "invalid group count: expected 5, found 6"},
      {"67e55044-10b1-426f-9247-bb680e5fe0c", "invalid group length in group 4: expected 12, found 11"},
      {"67e550441-0b1-426f-9247-bb680e5fe0c8", "invalid group length in group 0: expected 8, found 9"},
      {"{67e55044-10b1-426f-9247-bb680e5fe0c}x",
       "invalid character: expected an optional prefix of `urn:uuid:` "
       "followed by [0-9a-fA-F-], found `{` at 1"},
  };
  for (const auto& c : cases) {
    auto id = Uuid::parse(c.text);
    ASSERT_FALSE(id.has_value()) << c.text;
    EXPECT_EQ(id.error(), c.description) << c.text;
  }
}

// Both paths must agree. A string node goes through Uuid::parse, and a failure is prefixed with
// `UUID parsing failed: `. Any other node type is refused before parsing.
TEST(UuidJson, ReadsTextAndNamesTheFaultOtherwise) {
  for (bool buffered : {false, true}) {
    EXPECT_EQ(read_id("\"{67E55044-10B1-426F-9247-BB680E5FE0C8}\"", buffered).value().to_string(), kCanonical);
    EXPECT_EQ(read_id("\"67e55044-10b1-426f-9247\"", buffered).error().message(),
              "UUID parsing failed: invalid group count: expected 5, found 4");
    EXPECT_EQ(read_id("5", buffered).error().message(), "invalid type: integer `5`, expected a formatted UUID string");
    EXPECT_EQ(read_id("null", buffered).error().message(), "invalid type: null, expected a formatted UUID string");
  }
  EXPECT_EQ(read_id("\n\"abcd\"", false).error().to_string(),
            "UUID parsing failed: invalid length: expected length 32 for simple format, found 4 at line 2 column 6");
}

// Comparison runs over the bytes from the first one, so 0a…ff sorts below a0…00 despite its larger
// last byte. It therefore matches the order of the lowercase text.
TEST(UuidOrder, IsTheOrderOfTheBytesAndOfTheText) {
  const Uuid low = *Uuid::parse("0a000000-0000-0000-0000-000000000000");
  const Uuid high = *Uuid::parse("a0000000-0000-0000-0000-000000000000");
  const Uuid last_byte = *Uuid::parse("0a000000-0000-0000-0000-0000000000ff");
  EXPECT_LT(low, high);
  EXPECT_LT(low, last_byte);
  EXPECT_LT(last_byte, high);
  const std::set<Uuid> ordered = {high, last_byte, low};
  std::string texts;
  // Takes the first two and the last two hex digits of each 36-character text, at offsets 0 and
  // 34.
  for (const Uuid& id : ordered) texts += id.to_string().substr(0, 2) + id.to_string().substr(34) + " ";
  EXPECT_EQ(texts, "0a00 0aff a000 ");
  EXPECT_TRUE(Uuid::nil().is_nil());
  EXPECT_EQ(Uuid::nil().to_string(), "00000000-0000-0000-0000-000000000000");
}

// The high nibble of byte 6 holds the version and the top two bits of byte 8 must be 10. A set of
// 1000 distinct values also needs std::hash<Uuid> to exist.
TEST(UuidMaking, RandomIdsAreVersion4AndNameBasedIdsAreVersion5) {
  std::unordered_set<Uuid> seen;
  for (int i = 0; i < 1000; ++i) {
    const Uuid id = Uuid::random();
    EXPECT_EQ(id.bytes()[6] >> 4, 4);
    EXPECT_EQ(id.bytes()[8] & 0xc0, 0x80);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);

  // The published example: DNS namespace, name "python.org".
  const Uuid named = Uuid::name_based(quorvel_common::uuid_namespace_dns(), "python.org");
  EXPECT_EQ(named.to_string(), "886313e1-3b8a-5372-9b90-0c9aee199e5d");
  // Name-based identifiers are deterministic: the same namespace and name give an equal value
  // again.
  EXPECT_EQ(Uuid::name_based(quorvel_common::uuid_namespace_dns(), "python.org"), named);
  EXPECT_EQ(quorvel_common::uuid_namespace_url().to_string(), "6ba7b811-9dad-11d1-80b4-00c04fd430c8");
}

}  // namespace
