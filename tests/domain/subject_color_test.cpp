/*
 * Tests SubjectColor as text, as an automatic choice and as JSON. parse trims the text and takes a
 * hash followed by six hex digits; as_hex writes the colour back in lower case. next_unused hands
 * out a fixed twelve-colour palette in order, then a generated sequence, and returns the first
 * palette colour once nothing unused is found. The JSON helpers from json_paths.hpp check that
 * writing, direct reading and buffered reading all use the same hex text.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_set>

#include "domain/subject_color.hpp"
#include "json_paths.hpp"

namespace {

using quorvel_domain::DomainError;
using quorvel_domain::SubjectColor;
using namespace quorvel_test;

// Unwraps with value(), so it is only used on texts known to parse.
SubjectColor hex(std::string_view text) { return SubjectColor::parse(text).value(); }

TEST(SubjectColorText, ReadsHashAndSixHexDigitsOfEitherCaseAfterTrimming) {
  // #0891b2 splits into 08, 91 and b2, which are 8, 145 and 178.
  const SubjectColor teal{8, 145, 178};
  for (std::string_view text : {"#0891B2", "#0891b2", "  #0891b2\t", "\n#0891b2 ", "\xc2\xa0#0891B2\xe3\x80\x80"}) {
    auto color = SubjectColor::parse(text);
    ASSERT_TRUE(color.has_value()) << text;
    EXPECT_EQ(*color, teal) << text;
  }
  // Rejected texts include a missing or doubled hash, five or seven digits, an inner space, a
  // non-hex digit, a 0x prefix and a trailing hash.
  for (std::string_view text : {"0891b2", "#0891b", "#0891b2a", "#0891 b2", "#0891g2",
                                "#\xc3\xa9"
                                "891b",
                                "", "#", "##0891b", "0x0891b2", "#0891b2#"}) {
    auto color = SubjectColor::parse(text);
    ASSERT_FALSE(color.has_value()) << text;
    EXPECT_EQ(color.error(), DomainError::Kind::InvalidSubjectColor) << text;
  }
}

TEST(SubjectColorText, WritesLowerCaseHexPaddedToTwoDigits) {
  EXPECT_EQ((SubjectColor{8, 145, 178}).as_hex(), "#0891b2");
  EXPECT_EQ((SubjectColor{0, 0, 0}).as_hex(), "#000000");
  // Each channel is written as two lower-case digits: 10 becomes 0a and 171 becomes ab.
  EXPECT_EQ((SubjectColor{255, 10, 171}).as_hex(), "#ff0aab");
}

TEST(SubjectColorChoice, TakesThePaletteInOrderThenGeneratedHues) {
  const std::string_view palette[] = {"#2f4ea8", "#0891b2", "#059669", "#6b9e3e", "#c46d2b", "#d94b3a",
                                      "#8b5cf6", "#d946a6", "#7c3aed", "#ea580c", "#8a6a1f", "#64748b"};
  // Checks the size first, so that walking the local copy covers the whole palette.
  ASSERT_EQ(quorvel_domain::subject_color::palette().size(), std::size(palette));
  std::unordered_set<SubjectColor> used;
  for (std::string_view expected : palette) {
    EXPECT_EQ(SubjectColor::next_unused(used).as_hex(), expected);
    // Marking each answer as used is what moves the next call on to the following palette entry.
    used.insert(hex(expected));
  }
  // Colours 0, 1 and 2 of the generated sequence.
  for (std::string_view expected : {"#b23434", "#34b258", "#7d34b2"}) {
    EXPECT_EQ(SubjectColor::next_unused(used).as_hex(), expected);
    used.insert(hex(expected));
  }
  // A gap in the palette is filled first.
  used.erase(hex("#c46d2b"));
  EXPECT_EQ(SubjectColor::next_unused(used).as_hex(), "#c46d2b");
  // Colours that are not in the palette do not count against it.
  EXPECT_EQ(SubjectColor::next_unused({hex("#0891B2"), hex("#123456")}).as_hex(), "#2f4ea8");
}

TEST(SubjectColorChoice, KeepsFindingAnUnusedColourForManySubjects) {
  std::unordered_set<SubjectColor> used;
  // Each of the 200 answers must be new, which the final size of 200 confirms.
  for (int i = 0; i < 200; ++i) {
    const SubjectColor next = SubjectColor::next_unused(used);
    EXPECT_FALSE(used.contains(next));
    used.insert(next);
  }
  EXPECT_EQ(used.size(), 200u);
}

TEST(SubjectColorChoice, SharesTheFirstPaletteColourOnceEveryColourIsTaken) {
  // A school with more subjects than distinct colours must still get an
  // answer instead of a search that never ends.
  std::unordered_set<SubjectColor> used;
  // The first repeated answer must be palette entry 0, and it may only come after more than 712
  // colours (12 palette plus over 700 generated) are in use. If 2000 calls never repeat, the test
  // fails.
  for (int i = 0; i < 2000; ++i) {
    const SubjectColor next = SubjectColor::next_unused(used);
    if (used.contains(next)) {
      EXPECT_EQ(next.as_hex(), "#2f4ea8");
      EXPECT_GT(used.size(), 12u + 700u);
      return;
    }
    used.insert(next);
  }
  FAIL() << "every one of 2000 colours was distinct";
}

TEST(SubjectColorJson, IsTheHexTextOnEveryPath) {
  const SubjectColor teal{8, 145, 178};
  // Both writing paths give the quoted lower-case hex text.
  EXPECT_EQ(written(teal), "\"#0891b2\"");
  EXPECT_EQ(value_text(teal), "\"#0891b2\"");
  const struct {
    std::string_view json;
    std::string_view outcome;
  } cases[] = {
      {"\"#0891B2\"", "ok"},
      {"\" #0891b2 \"", "ok"},
      {"\"0891b2\"", "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB"},
      {"\"#08\"", "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB"},
      {"559538", "invalid type: integer `559538`, expected a string"},
      {"null", "invalid type: null, expected a string"},
      {"[8, 145, 178]", "invalid type: sequence, expected a string"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outcome(read_direct<SubjectColor>(c.json)), c.outcome) << c.json;
    EXPECT_EQ(outcome(read_buffered<SubjectColor>(c.json)), c.outcome) << c.json;
  }
  EXPECT_EQ(read_direct<SubjectColor>("\"#0891B2\"").value(), teal);
  // A malformed colour read on the direct path reports a position, here after a leading newline.
  EXPECT_TRUE(read_direct<SubjectColor>("\n\"#xyz\"").error().has_position());
}

}  // namespace
