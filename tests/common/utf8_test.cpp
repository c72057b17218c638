#include <gtest/gtest.h>

#include <string>

#include "common/text.hpp"

namespace {

using quorvel_common::text::is_valid_utf8;

TEST(Utf8Validation, AcceptsWellFormedTextAndRefusesEveryIllFormedShape) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii", true},
      {"Matem\xc3\xa0tiques \xe2\x82\xac \xf0\x9f\x93\x85", true},
      {"\xc3", false},              // truncated two-byte sequence
      {"abc\xe2\x82", false},       // truncated at the end
      {"\xc0\xaf", false},          // overlong slash
      {"\xed\xa0\x80", false},      // UTF-16 surrogate
      {"\xf4\x90\x80\x80", false},  // above U+10FFFF
      {"\xff", false},
      {std::string("nul\0inside", 10), true},
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
}

}  // namespace

namespace {

TEST(Utf8Replacement, ReplacesEachMaximalIllFormedPartWithOneReplacementCharacter) {
  using quorvel_common::text::replace_invalid_utf8;
  const std::string fffd = "\xEF\xBF\xBD";
  const struct {
    std::string raw;
    std::string repaired;
  } cases[] = {
      {"Institut Nord 2025-03-05", "Institut Nord 2025-03-05"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"a\xFF"
       "b",
       "a" + fffd + "b"},
      {"a\xF0\x9F\x98"
       "b",
       "a" + fffd + "b"},                    // a cut four-byte sequence is one part
      {"\xC0\xAF", fffd + fffd},             // an overlong form: two parts
      {"\xED\xA0\x80", fffd + fffd + fffd},  // a surrogate: three parts
      {"x\x80\x80", "x" + fffd + fffd},
  };
  for (const auto& c : cases) EXPECT_EQ(replace_invalid_utf8(c.raw), c.repaired) << c.raw;
}

}  // namespace
