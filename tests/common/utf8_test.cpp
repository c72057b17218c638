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
      {"\xc3", false},                  // truncated two-byte sequence
      {"abc\xe2\x82", false},           // truncated at the end
      {"\xc0\xaf", false},              // overlong slash
      {"\xed\xa0\x80", false},          // UTF-16 surrogate
      {"\xf4\x90\x80\x80", false},      // above U+10FFFF
      {"\xff", false},
      {std::string("nul\0inside", 10), true},
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
}

}  // namespace
