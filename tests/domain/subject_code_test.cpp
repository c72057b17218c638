/*
 * Tests the two subject-code rules. normalize_subject_code trims the raw text and upper-cases it,
 * then keeps the result only if it is one to four letters; otherwise it fails with
 * InvalidSubjectCode. unique_subject_code returns a requested code unchanged when it is free.
 * Otherwise it derives a four-letter base from the name and changes the tail letter by letter
 * until it finds a code that is not in the taken set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "domain/school/subject.hpp"

namespace {

using quorvel_domain::DomainError;
using quorvel_domain::school::normalize_subject_code;
using quorvel_domain::school::unique_subject_code;

// Each row pairs raw input with the expected code, or with nullopt when rejection is expected. Per
// the row comments, the four-letter limit is counted after upper-casing: two ß become four letters
// and pass, while three become six and fail.
TEST(SubjectCode, IsTrimmedUpperCasedAndOneToFourLetters) {
  const struct {
    std::string_view raw;
    std::optional<std::string_view> code;
  } cases[] = {
      {" mat ", "MAT"},
      {"\xc2\xa0"
       "fis\xe3\x80\x80",
       "FIS"},
      {"abcd", "ABCD"},
      {"x", "X"},
      {"\xc3\xb1u", "\xc3\x91U"},                  // ñu
      {"\xce\xb1\xce\xb2", "\xce\x91\xce\x92"},    // Greek letters are letters too
      {"\xc3\x9f\xc3\x9f", "SSSS"},                // ß becomes SS: two of them make four letters
      {"\xc3\x9f\xc3\x9f\xc3\x9f", std::nullopt},  // three make six
      {"mates", std::nullopt},
      {"matema", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"a1", std::nullopt},
      {"a b", std::nullopt},
      {"ab-c", std::nullopt},
  };
  for (const auto& c : cases) {
    auto code = normalize_subject_code(c.raw);
    if (c.code) {
      // ASSERT rather than EXPECT, so the test stops before *code is dereferenced on an error
      // result.
      ASSERT_TRUE(code.has_value()) << c.raw;
      EXPECT_EQ(*code, *c.code) << c.raw;
    } else {
      ASSERT_FALSE(code.has_value()) << c.raw;
      EXPECT_EQ(code.error(), DomainError::Kind::InvalidSubjectCode) << c.raw;
    }
  }
}

TEST(SubjectCode, UniqueCodeIsTheRequestOrDerivedFromTheName) {
  using Taken = std::unordered_set<std::string>;
  // Rows trace the derivation. "Matemáticas" gives MATE; with MATE taken the last letter is
  // replaced (MATA, then MATB). The short name "Ed" gives ED, then EDA. Names with no letters fall
  // back to SUBJ, then SUBA. A requested code that is already taken is handled as if there were no
  // request.
  const struct {
    std::string_view name;
    std::optional<std::string> requested;
    Taken taken;
    std::string_view code;
  } cases[] = {
      {"Matem\xc3\xa1ticas", std::nullopt, {}, "MATE"},
      {"Matem\xc3\xa1ticas", std::nullopt, {"MATE"}, "MATA"},
      {"Matem\xc3\xa1ticas", std::nullopt, {"MATE", "MATA"}, "MATB"},
      {"F\xc3\xadsica y Qu\xc3\xadmica", std::nullopt, {}, "F\xc3\x8dSI"},
      {"123", std::nullopt, {}, "SUBJ"},
      {"1 - 2", std::nullopt, {"SUBJ"}, "SUBA"},
      {"Ed", std::nullopt, {"ED"}, "EDA"},
      {"Stra\xc3\x9f"
       "e",
       std::nullopt,
       {},
       "STRA"},
      {"Matem\xc3\xa1ticas", std::string("XYZ"), {}, "XYZ"},
      {"Matem\xc3\xa1ticas", std::string("xyz"), {"XYZ"}, "xyz"},  // a free request is returned unchanged
      {"Matem\xc3\xa1ticas", std::string("MATE"), {"MATE"}, "MATA"},
  };
  for (const auto& c : cases) EXPECT_EQ(unique_subject_code(c.name, c.requested, c.taken), c.code) << c.name;
}

// Once ED and every ED plus a letter are taken, the search moves to four-letter codes from AAAA
// upward and skips the taken ones (AAAA and AAAB taken gives AAAC).
TEST(SubjectCode, UniqueCodeFallsBackToEveryFourLetterCodeThenToTheBase) {
  std::unordered_set<std::string> taken = {"ED"};
  for (char letter = 'A'; letter <= 'Z'; ++letter) taken.insert(std::string("ED") + letter);
  EXPECT_EQ(unique_subject_code("Ed", std::nullopt, taken), "AAAA");
  taken.insert({"AAAA", "AAAB"});
  EXPECT_EQ(unique_subject_code("Ed", std::nullopt, taken), "AAAC");

  // Fills in all 26^4 = 456,976 four-letter codes, so that exactly one free code, and then none,
  // can be tested.
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b)
      for (char c = 'A'; c <= 'Z'; ++c)
        for (char d = 'A'; d <= 'Z'; ++d) taken.insert(std::string{a, b, c, d});
  taken.erase("ZZZY");
  EXPECT_EQ(unique_subject_code("Ed", std::nullopt, taken), "ZZZY");
  taken.insert("ZZZY");
  // With all 456,976 four-letter codes and every ED variant taken, the function returns the base
  // rather than failing.
  EXPECT_EQ(unique_subject_code("Ed", std::nullopt, taken), "ED");  // every candidate taken: the base itself
}

}  // namespace
