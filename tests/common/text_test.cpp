/*
 * Tests text helpers that work on UTF-8 by Unicode scalar value: trimming white space, decoding
 * one character at a time, case mapping and letter tests, counting and cutting characters,
 * ASCII-only case-insensitive comparison, and debug quoting. In the cases shown, broken bytes are
 * kept rather than dropped: trim leaves them in place and next_char decodes one as U+FFFD,
 * advancing by a single byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/text.hpp"

namespace text = quorvel_common::text;

namespace {

TEST(Trim, StripsUnicodeWhiteSpaceFromBothEndsOnly) {
  const struct {
    std::string_view raw;
    std::string_view trimmed;
  } cases[] = {
      {"  mat  ", "mat"},
      {"\t\n\r\x0b\x0c mat", "mat"},
      {"\xc2\xa0mat\xe3\x80\x80", "mat"},  // no-break space, ideographic space
      {"\xe2\x80\x83"
       "a b\xe2\x80\xa8",
       "a b"},                             // em space, line separator
      {"\xc2\x85x\xe1\x9a\x80", "x"},      // next line, ogham space mark
      {"\xe2\x80\x8bx", "\xe2\x80\x8bx"},  // a zero-width space is not white space
      {"", ""},
      {" \xc2\xa0 ", ""},
      {" \xff ", "\xff"},
  };
  // An invalid byte is not white space, so it stops the trim from both sides and stays in the
  // result.
  for (const auto& c : cases) EXPECT_EQ(text::trim(c.raw), c.trimmed) << c.raw;

  // trim_end leaves leading space untouched and strips only from the end.
  EXPECT_EQ(text::trim_end(" a b \xc2\xa0\t"), " a b");
  EXPECT_EQ(text::trim_end("\xe3\x80\x80"), "");
}

TEST(Characters, AreDecodedOneAtATimeWithReplacementForBrokenBytes) {
  const std::string_view sample = "a\xc3\xa9\xff\xf0\x9f\x98\x80";
  std::vector<char32_t> decoded;
  std::vector<std::size_t> ends;
  // next_char moves i past the character it decodes, so ends holds the byte offset after each one:
  // the invalid byte at offset 3 advances i by one, to 4, and the four-byte character then ends at
  // 8.
  for (std::size_t i = 0; i < sample.size();) {
    decoded.push_back(text::next_char(sample, i));
    ends.push_back(i);
  }
  EXPECT_EQ(decoded, (std::vector<char32_t>{U'a', U'\u00e9', U'\ufffd', U'\U0001f600'}));
  EXPECT_EQ(ends, (std::vector<std::size_t>{1, 3, 4, 8}));
}

TEST(Letters, UpperCaseAndAlphabeticFollowUnicode) {
  // Upper-casing can lengthen the text: six characters come out as seven letters.
  EXPECT_EQ(text::to_upper("stra\xc3\x9f"
                           "e"),
            "STRASSE");
  EXPECT_EQ(text::to_upper("\xc3\xb1u"), "\xc3\x91U");
  EXPECT_EQ(text::to_upper("\xef\xac\x81"), "FI");  // the fi ligature becomes two letters
  EXPECT_EQ(text::to_lower("\xc3\x91U"), "\xc3\xb1u");

  EXPECT_TRUE(text::all_alphabetic("\xc3\x91U"));
  EXPECT_TRUE(text::all_alphabetic("\xce\xa9\xd0\x96"));  // Greek and Cyrillic letters
  EXPECT_FALSE(text::all_alphabetic("A1"));
  // A space or an invalid byte makes all_alphabetic false, just as a digit does.
  EXPECT_FALSE(text::all_alphabetic("A B"));
  EXPECT_FALSE(text::all_alphabetic("A\xff"));
  EXPECT_TRUE(text::is_alphabetic(U'\u00e1'));
  EXPECT_FALSE(text::is_alphabetic(U'-'));

  // Spaces, digits and punctuation are dropped while non-ASCII letters are kept whole.
  EXPECT_EQ(text::keep_alphabetic("F\xc3\xadsica y Qu\xc3\xadmica 2\xc2\xba!"), "F\xc3\xadsicayQu\xc3\xadmica\xc2\xba");
}

TEST(Characters, AreCountedAndCutAsScalarValues) {
  EXPECT_EQ(text::count_chars(""), 0u);
  EXPECT_EQ(text::count_chars("\xc3\x91U"), 2u);
  EXPECT_EQ(text::count_chars("\xf0\x9f\x93\x85"), 1u);
  // The count is in characters, not bytes: four characters here take five bytes; a count past the
  // end returns the whole text, and a four-byte character counts as one.
  EXPECT_EQ(text::first_chars("F\xc3\x8dSICA", 4), "F\xc3\x8dSI");
  EXPECT_EQ(text::first_chars("ED", 4), "ED");
  EXPECT_EQ(text::first_chars("\xf0\x9f\x93\x85x", 1), "\xf0\x9f\x93\x85");
}

TEST(AsciiFolding, FoldsOnlyAsciiCapitals) {
  const struct {
    std::string_view a;
    std::string_view b;
    bool equal;
  } cases[] = {
      {"Maths", "MATHS", true},
      {"1r ESO-A", "1R eso-a", true},
      {"", "", true},
      {"\xc3\x89"
       "du",
       "\xc3\xa9"
       "du",
       false},  // accented capital and small letter differ
      {"Ab", "Abc", false},
      {"[", "{", false},  // only A-Z fold; the bytes 0x20 apart elsewhere do not
      {"@", "`", false},
      {"a", "A", true},
  };
  // Each pair is checked both ways round, so the comparison must not depend on argument order.
  for (const auto& c : cases) {
    EXPECT_EQ(text::ascii_fold_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(text::ascii_fold_equal(c.b, c.a), c.equal) << c.b << " / " << c.a;
  }
}

}  // namespace

namespace {

TEST(DebugQuoting, EscapesQuotesBackslashesAndControlCharactersOnly) {
  const struct {
    std::string_view raw;
    std::string_view shown;
  } cases[] = {
      {"Grup \"A\"", R"("Grup \"A\"")"},
      {"C:\\x", R"("C:\\x")"},
      {"\t\n\r", R"("\t\n\r")"},
      {std::string_view("\0", 1), R"("\0")"},
      {"\x01\x1b\x7f", R"("\u{1}\u{1b}\u{7f}")"},
      {"\xc2\x85", R"("\u{85}")"},  // a C1 control character
      {"Matem\xc3\xa0tiques/\xe2\x82\xac", "\"Matem\xc3\xa0tiques/\xe2\x82\xac\""},
      {"", R"("")"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::debug_quoted(c.raw), c.shown);
}

}  // namespace
