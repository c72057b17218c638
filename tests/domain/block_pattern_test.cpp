/*
 * Tests BlockPattern, which is either spread or a list of fixed block lengths with gaps. It covers
 * the count of gap days, whether a pattern can serve a set of pinned days, the free function
 * assign_blocks_to_days, and the JSON form. The JSON tests use helpers from json_paths.hpp.
 * written and value_text produce text, read_direct and read_buffered read it back on two reader
 * paths, and outcome turns a result into `ok` or an error message. The two paths mostly agree, and
 * ReaderOutcomesOnBothPaths records each case where they differ.
 */
#include "domain/school/block_pattern.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json_paths.hpp"

namespace {

using quorvel_domain::school::assign_blocks_to_days;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::PinnedDay;
using namespace quorvel_test;

TEST(BlockPatternGapDays, CountsOnlyTheGapsOfFixedBlocks) {
  // spread has no gap days. For fixed blocks the count is the sum of the gaps: {1, 2} gives 3, and
  // a single gap of 255 gives 255.
  EXPECT_EQ(BlockPattern::spread().required_gap_days(), 0u);
  EXPECT_EQ(BlockPattern::fixed_blocks({2, 2, 1}, {1, 2}).required_gap_days(), 3u);
  EXPECT_EQ(BlockPattern::fixed_blocks({1, 1}, {255}).required_gap_days(), 255u);
}

// Judging by the outcomes, a PinnedDay reads as {pins, span, day length}. A fixed block fits a day
// when it is at least the span and at most the day length, and each pinned day needs a block of
// its own.
struct AdmitCase {
  std::string name;
  BlockPattern pattern;
  std::vector<PinnedDay> days;
  // Matters for spread: with it set, a day holding two pins is refused.
  bool spread_one_per_day;
  bool admitted;
};

TEST(BlockPatternAdmitsPinnedDays, MatchesPinnedDaysWithDistinctBlocks) {
  const std::vector<AdmitCase> cases = {
      {"spread, two pins a day, one a day required", BlockPattern::spread(), {{2, 2, 6}}, true, false},
      {"spread, two pins a day, several allowed", BlockPattern::spread(), {{2, 2, 6}}, false, true},
      {"spread, one pin on each day", BlockPattern::spread(), {{1, 1, 6}, {1, 1, 6}}, true, true},
      {"no pinned day always fits", BlockPattern::fixed_blocks({}), {}, true, true},
      {"no blocks for a pinned day", BlockPattern::fixed_blocks({}), {{1, 1, 6}}, true, false},
      {"block as long as the span", BlockPattern::fixed_blocks({3}), {{2, 3, 6}}, true, true},
      {"block shorter than the span", BlockPattern::fixed_blocks({2}), {{2, 3, 6}}, true, false},
      {"block longer than the day", BlockPattern::fixed_blocks({4}), {{1, 1, 3}}, true, false},
      {"fewer blocks than pinned days",
       BlockPattern::fixed_blocks({1, 1}),
       {{1, 1, 6}, {1, 1, 6}, {1, 1, 6}},
       true,
       false},
      {"blocks left over", BlockPattern::fixed_blocks({1, 2, 2}), {{1, 1, 6}}, true, true},
      {"pin count plays no part", BlockPattern::fixed_blocks({2}), {{5, 2, 6}}, true, true},
      // Day one could take either block; only the block of 2 leaves the 3
      // for day two, whatever order the days come in.
      {"needs the second choice", BlockPattern::fixed_blocks({3, 2}), {{1, 2, 6}, {1, 3, 3}}, true, true},
      {"needs the second choice, days swapped", BlockPattern::fixed_blocks({3, 2}), {{1, 3, 3}, {1, 2, 6}}, true, true},
      {"backtracks over the smaller block", BlockPattern::fixed_blocks({2, 3}), {{1, 2, 6}, {1, 2, 2}}, true, true},
      {"equal lengths, two days", BlockPattern::fixed_blocks({2, 2, 3}), {{1, 3, 6}, {1, 2, 2}}, true, true},
      {"gaps play no part", BlockPattern::fixed_blocks({1, 1}, {5}), {{1, 1, 1}, {1, 1, 1}}, true, true},
  };
  // Blocks are matched to days with backtracking. Each pair of cases with the days swapped gives
  // the same answer, leftover blocks do no harm, and neither the gaps nor the pin count is
  // consulted.
  for (const AdmitCase& c : cases) {
    EXPECT_EQ(c.pattern.admits_pinned_days(c.days, c.spread_one_per_day), c.admitted) << c.name;
  }
}

TEST(AssignBlocksToDays, MarksTheBlocksTakenOnSuccessOnly) {
  const std::vector<std::size_t> blocks = {1, 2, 3};
  const std::vector<PinnedDay> days = {{1, 3, 6}, {1, 1, 1}};
  std::vector<bool> used(blocks.size(), false);
  // {1,3,6} can only take the block of 3 and {1,1,1} only the block of 1, so indexes 2 and 0 are
  // marked.
  ASSERT_TRUE(assign_blocks_to_days(blocks, days, used));
  EXPECT_EQ(used, (std::vector<bool>{true, false, true}));

  const std::vector<PinnedDay> impossible = {{1, 4, 6}};
  std::vector<bool> untouched(blocks.size(), false);
  // No block reaches a span of 4. The failed call leaves used exactly as it was given, all false.
  EXPECT_FALSE(assign_blocks_to_days(blocks, impossible, untouched));
  EXPECT_EQ(untouched, (std::vector<bool>(blocks.size(), false)));
}

// ---- JSON ----

TEST(BlockPatternJson, WritesTheTagFirstAndBothLists) {
  // The tag `kind` is written first. fixed_blocks given one list writes an empty gaps list.
  EXPECT_EQ(written(BlockPattern::spread()), R"({"kind":"spread"})");
  EXPECT_EQ(written(BlockPattern::fixed_blocks({2, 1})), R"({"kind":"fixedBlocks","blocks":[2,1],"gaps":[]})");
  EXPECT_EQ(written(BlockPattern::fixed_blocks({2, 255}, {1}), json::Layout::Pretty),
            "{\n  \"kind\": \"fixedBlocks\",\n  \"blocks\": [\n    2,\n    255\n  ],\n  \"gaps\": [\n    1\n  ]\n}");
  // value_text gives the keys as blocks, gaps, kind, so readers cannot rely on the tag coming
  // first.
  EXPECT_EQ(value_text(BlockPattern::fixed_blocks({3}, {})), R"({"blocks":[3],"gaps":[],"kind":"fixedBlocks"})");
  EXPECT_EQ(value_text(BlockPattern::spread()), R"({"kind":"spread"})");
}

TEST(BlockPatternJson, RoundTripsOnBothPaths) {
  // The cases cover 0 and 255 at the edges of u8, empty lists in both fields, and spread. Each
  // must read back equal from compact, pretty and value_text forms.
  const std::vector<BlockPattern> patterns = {BlockPattern::spread(), BlockPattern::fixed_blocks({2, 2, 1}, {0, 1}),
                                              BlockPattern::fixed_blocks({}, {}),
                                              BlockPattern::fixed_blocks({0, 255}, {7})};
  for (const BlockPattern& pattern : patterns) {
    const std::string text = written(pattern);
    EXPECT_EQ(read_direct<BlockPattern>(text), pattern) << text;
    EXPECT_EQ(read_buffered<BlockPattern>(text), pattern) << text;
    EXPECT_EQ(read_direct<BlockPattern>(written(pattern, json::Layout::Pretty)), pattern) << text;
    EXPECT_EQ(read_direct<BlockPattern>(value_text(pattern)), pattern) << text;
  }
}

struct ReadCase {
  std::string text;
  std::string direct;    // outcome on the direct path
  std::string buffered;  // outcome on the buffered path; empty: as direct
};

TEST(BlockPatternJson, ReaderOutcomesOnBothPaths) {
  // Empty, so a case that passes it expects the buffered path to give the same outcome as direct.
  const std::string same;
  // The paths differ only on integer tags. The direct path refuses every integer, while the
  // buffered path takes 0 and 1 as variant indexes, refuses 2 as out of range, and refuses -1 like
  // direct. Unknown fields are ignored, even wrongly typed ones under spread, but a repeated field
  // is refused. Numbers outside 0-255, and any float, even 2.0, fail as u8.
  const std::vector<ReadCase> cases = {
      {R"({"blocks":[2],"kind":"fixedBlocks"})", "ok", same},
      {R"({"kind":"spread","blocks":"ignored","gaps":null})", "ok", same},
      {R"({"kind":"fixedBlocks","blocks":[2,1],"other":{"x":1}})", "ok", same},
      {R"({"blocks":[1]})", "missing field `kind`", same},
      {R"({"kind":"spread","kind":"spread"})", "duplicate field `kind`", same},
      {R"({"kind":"Spread"})", "unknown variant `Spread`, expected `spread` or `fixedBlocks`", same},
      {R"({"kind":null})", "invalid type: null, expected variant identifier", same},
      {R"({"kind":1,"blocks":[2]})", "invalid type: integer `1`, expected variant identifier", "ok"},
      {R"({"kind":0})", "invalid type: integer `0`, expected variant identifier", "ok"},
      {R"({"kind":2})", "invalid type: integer `2`, expected variant identifier",
       "invalid value: integer `2`, expected variant index 0 <= i < 2"},
      {R"({"kind":-1})", "invalid type: integer `-1`, expected variant identifier", same},
      {"5", "invalid type: integer `5`, expected internally tagged enum BlockPattern", same},
      {R"("spread")", "invalid type: string \"spread\", expected internally tagged enum BlockPattern", same},
      {"null", "invalid type: null, expected internally tagged enum BlockPattern", same},
      {R"({"kind":"fixedBlocks"})", "missing field `blocks`", same},
      {R"({"kind":"fixedBlocks","gaps":[]})", "missing field `blocks`", same},
      {R"({"kind":"fixedBlocks","blocks":[1],"blocks":[1]})", "duplicate field `blocks`", same},
      {R"({"kind":"fixedBlocks","blocks":[1],"gaps":[],"gaps":[]})", "duplicate field `gaps`", same},
      {R"({"kind":"fixedBlocks","blocks":null})", "invalid type: null, expected a sequence", same},
      {R"({"kind":"fixedBlocks","blocks":[1],"gaps":null})", "invalid type: null, expected a sequence", same},
      {R"({"kind":"fixedBlocks","blocks":3})", "invalid type: integer `3`, expected a sequence", same},
      {R"({"kind":"fixedBlocks","blocks":{}})", "invalid type: map, expected a sequence", same},
      {R"({"kind":"fixedBlocks","blocks":[256]})", "invalid value: integer `256`, expected u8", same},
      {R"({"kind":"fixedBlocks","blocks":[-1]})", "invalid value: integer `-1`, expected u8", same},
      {R"({"kind":"fixedBlocks","blocks":[1.5]})", "invalid type: floating point `1.5`, expected u8", same},
      {R"({"kind":"fixedBlocks","blocks":[2.0]})", "invalid type: floating point `2.0`, expected u8", same},
      {R"({"kind":"fixedBlocks","blocks":["2"]})", "invalid type: string \"2\", expected u8", same},
      {R"({"kind":"fixedBlocks","blocks":[1],"gaps":[300]})", "invalid value: integer `300`, expected u8", same},
      // The array form: the tag, then the variant's fields in order.
      {R"(["fixedBlocks",[2,1]])", "ok", same},
      {R"(["fixedBlocks",[2,1],[1]])", "ok", same},
      {R"([1,[2,1]])", "invalid type: integer `1`, expected variant identifier", "ok"},
      {R"(["fixedBlocks"])", "invalid length 0, expected struct variant BlockPattern::FixedBlocks with 2 elements",
       same},
      {R"(["fixedBlocks",[1],[],5])", "invalid length 3, expected 2 elements in sequence", same},
      {R"(["spread"])", "ok", same},
      {R"(["spread",[1]])", "invalid length 1, expected 0 elements in sequence", same},
      {"[]", "missing field `kind`", same},
  };
  // In the array form, a fixedBlocks entry may omit gaps but needs at least blocks, a spread entry
  // must have no fields after the tag, and an empty array reports the missing tag.
  for (const ReadCase& c : cases) {
    EXPECT_EQ(outcome(read_direct<BlockPattern>(c.text)), c.direct) << c.text;
    EXPECT_EQ(outcome(read_buffered<BlockPattern>(c.text)), c.buffered.empty() ? c.direct : c.buffered) << c.text;
  }
}

TEST(BlockPatternJson, ReadsTheListsTheArrayFormGives) {
  // Gaps left out, in the array form or the object form, read as an empty list. On the buffered
  // path, tag 1 stands for fixedBlocks.
  EXPECT_EQ(read_direct<BlockPattern>(R"(["fixedBlocks",[2,1]])"), BlockPattern::fixed_blocks({2, 1}, {}));
  EXPECT_EQ(read_buffered<BlockPattern>(R"([1,[2,1],[3]])"), BlockPattern::fixed_blocks({2, 1}, {3}));
  EXPECT_EQ(read_direct<BlockPattern>(R"({"kind":"fixedBlocks","blocks":[4]})"), BlockPattern::fixed_blocks({4}));
}

}  // namespace
