#include <gtest/gtest.h>

#include "common/json/read.hpp"
#include "common/time.hpp"

namespace json = quorvel_common::json;
using quorvel_common::DateTime;
using quorvel_common::read_rfc3339;

namespace {

json::ReadResult<DateTime> read_at(std::string_view text) {
  return json::read_text<DateTime>(text, [](const json::Value& node, const json::ReadContext& ctx,
                                            DateTime& out) { return read_rfc3339(node, ctx, out); });
}

TEST(ReadRfc3339, ReadsUtcAndOffsetTimes) {
  auto utc = read_at(R"("2024-03-05T08:30:00.5Z")");
  ASSERT_TRUE(utc) << utc.error().to_string();
  EXPECT_EQ(utc->year, 2024);
  EXPECT_EQ(utc->time.nanosecond, 500000000u);
  EXPECT_EQ(utc->offset_seconds, 0);

  auto offset = read_at(R"("2024-03-05T08:30:00-02:30")");
  ASSERT_TRUE(offset) << offset.error().to_string();
  EXPECT_EQ(offset->offset_seconds, -(2 * 3600 + 30 * 60));
}

TEST(ReadRfc3339, RefusesOtherTextsAndValues) {
  auto spaced = read_at(R"("2024-03-05 08:30:00Z")");
  ASSERT_FALSE(spaced);
  EXPECT_EQ(spaced.error().message(), "a character literal was not valid");
  EXPECT_TRUE(spaced.error().has_position());

  auto number = read_at("12");
  ASSERT_FALSE(number);
  EXPECT_EQ(number.error().message(),
            "invalid type: integer `12`, expected an RFC 3339 date and time string");
}

}  // namespace
