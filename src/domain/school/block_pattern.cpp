/*
 * Decides whether a block pattern fits the days on which lessons are pinned. A spread pattern
 * limits each day to one pin only when asked to. A fixed pattern must give each pinned day its own
 * block, found by backtracking over the sorted block lengths.
 */
#include "domain/school/block_pattern.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include "common/json/record.hpp"

namespace quorvel_domain::school {

namespace {
// This shared empty list lets blocks() and gaps() return a reference for patterns without fixed
// blocks.
const std::vector<std::uint8_t> kNoLengths;
}

const std::vector<std::uint8_t>& BlockPattern::blocks() const {
  const auto* fixed = get_if<FixedBlocks>();
  return fixed ? fixed->blocks : kNoLengths;
}

const std::vector<std::uint8_t>& BlockPattern::gaps() const {
  const auto* fixed = get_if<FixedBlocks>();
  return fixed ? fixed->gaps : kNoLengths;
}

std::size_t BlockPattern::required_gap_days() const {
  return std::accumulate(gaps().begin(), gaps().end(), std::size_t{0});
}

bool BlockPattern::admits_pinned_days(std::span<const PinnedDay> days, bool spread_one_per_day) const {
  if (is_spread()) {
    if (!spread_one_per_day) return true;
    return std::all_of(days.begin(), days.end(), [](const PinnedDay& day) { return day.pin_count < 2; });
  }
  std::vector<std::size_t> lengths(blocks().begin(), blocks().end());
  std::sort(lengths.begin(), lengths.end());
  std::vector<bool> used(lengths.size(), false);
  return assign_blocks_to_days(lengths, days, used);
}

bool assign_blocks_to_days(std::span<const std::size_t> blocks, std::span<const PinnedDay> days,
                           std::vector<bool>& used) {
  if (days.empty()) return true;
  if (blocks.empty()) return false;
  const PinnedDay& day = days.front();
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (used[i]) continue;
    // The lengths are sorted, so equal ones sit side by side. An unused twin to the left was
    // already tried, which stops lengths 2, 2, 3 from trying the same 2 twice.
    if (i > 0 && blocks[i] == blocks[i - 1] && !used[i - 1]) continue;
    // A block must cover the day's span and fit in its class slots. With span 2 and 3 class slots,
    // lengths 2 and 3 fit, but 1 and 4 do not.
    if (blocks[i] < day.span || blocks[i] > day.class_slots) continue;
    used[i] = true;
    if (assign_blocks_to_days(blocks, days.subspan(1), used)) return true;
    used[i] = false;
  }
  return false;
}

QUORVEL_DEFINE_RECORD_JSON(BlockPattern)

}  // namespace quorvel_domain::school
