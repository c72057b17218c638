#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "common/json/read.hpp"

namespace json = quorvel_common::json;

namespace {

constexpr std::array<std::string_view, 3> kLevels = {"Soft", "Strong", "Blocked"};

json::ReadResult<std::size_t> read_level(std::string_view text, const json::ReadContext& ctx) {
  auto node = json::parse(text);
  EXPECT_TRUE(node.has_value());
  return json::read_unit_variant(*node, ctx, kLevels, "enum Level");
}

}  // namespace

TEST(UnitVariantIndexes, AreTakenOnlyOnTheBufferedPathUnlessRefused) {
  const auto buffered = json::ReadContext::buffered();
  EXPECT_EQ(read_level("2", buffered).value(), 2u);
  EXPECT_EQ(read_level("3", buffered).error().message(),
            "invalid value: integer `3`, expected variant index 0 <= i < 3");

  const auto names_only = buffered.without_enum_indexes();
  EXPECT_TRUE(names_only.is_buffered());
  EXPECT_FALSE(names_only.accepts_enum_indexes());
  EXPECT_EQ(read_level("2", names_only).error().message(),
            "invalid type: integer `2`, expected enum Level");
  EXPECT_EQ(read_level("\"Strong\"", names_only).value(), 1u);

  const auto direct = json::ReadContext::direct("2");
  EXPECT_FALSE(direct.accepts_enum_indexes());
  EXPECT_EQ(read_level("2", direct).error().message(), "invalid type: integer `2`, expected enum Level");
}

TEST(UnitVariantIndexes, RefusingThemLeavesUnionTagIndexesAlone) {
  constexpr std::array<std::string_view, 2> tags = {"spread", "fixedBlocks"};
  auto node = json::parse(R"({"kind": 1})");
  ASSERT_TRUE(node.has_value());
  const auto names_only = json::ReadContext::buffered().without_enum_indexes();
  auto tagged = json::read_tag(*node, names_only, "kind", tags, "internally tagged enum BlockPattern");
  ASSERT_TRUE(tagged.has_value());
  EXPECT_EQ(tagged->variant, 1u);
}
