#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "common/json/fields.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;

// One day of the week on which an owner (a requirement or an elective block)
// has pinned lessons. Positions count the day's class slots in start order.
struct PinnedDay {
  std::size_t pin_count = 0;
  // The shortest block covering the day's pins: highest minus lowest pinned
  // position, plus one.
  std::size_t span = 0;
  // The day's class slots: the longest block the day can hold.
  std::size_t class_slots = 0;
  bool operator==(const PinnedDay&) const = default;
};

namespace block_pattern {

// One lesson a day.
struct Spread {
  static constexpr std::string_view kTag = "spread";
  static constexpr std::string_view kRecordName = "Spread";
  static void fields(auto&, auto&) {}
  bool operator==(const Spread&) const = default;
};

// Blocks of consecutive lessons, one block a day, with wanted free days
// between blocks.
struct FixedBlocks {
  std::vector<std::uint8_t> blocks;
  std::vector<std::uint8_t> gaps;

  static constexpr std::string_view kTag = "fixedBlocks";
  static constexpr std::string_view kRecordName = "FixedBlocks";
  static void fields(auto& self, auto& f) {
    f.required("blocks", self.blocks);
    f.defaulted("gaps", self.gaps);
  }
  bool operator==(const FixedBlocks&) const = default;
};

}  // namespace block_pattern

// How the weekly lessons of a requirement or an elective block are laid out:
// one lesson a day, or blocks of consecutive lessons, one block a day, with
// wanted free days between blocks. The value enforces nothing itself; the
// commands that store a pattern apply the pattern rules.
struct BlockPattern : json::TaggedUnion<block_pattern::Spread, block_pattern::FixedBlocks> {
  using TaggedUnion::TaggedUnion;
  using Spread = block_pattern::Spread;
  using FixedBlocks = block_pattern::FixedBlocks;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "BlockPattern"};

  static BlockPattern spread() { return {}; }
  static BlockPattern fixed_blocks(std::vector<std::uint8_t> blocks, std::vector<std::uint8_t> gaps = {}) {
    return FixedBlocks{std::move(blocks), std::move(gaps)};
  }
  bool is_spread() const { return holds<Spread>(); }
  // The block lengths and wanted gaps of FixedBlocks; empty for Spread.
  const std::vector<std::uint8_t>& blocks() const;
  const std::vector<std::uint8_t>& gaps() const;

  // 0 for Spread, the sum of the gaps for FixedBlocks.
  std::size_t required_gap_days() const;

  // Whether the pinned days can be covered: for Spread, always unless
  // `spread_one_per_day` forbids two pins on one day; for FixedBlocks, when
  // each pinned day can take its own block, at least as long as the day's
  // span and no longer than its class slots (pin counts and gaps play no
  // part; blocks left over are fine). The order of `days` is immaterial.
  bool admits_pinned_days(std::span<const PinnedDay> days, bool spread_one_per_day) const;

  bool operator==(const BlockPattern&) const = default;
};

// Depth-first matching of the first remaining day to an unused block, then
// the rest. `blocks` must be sorted ascending; `used` holds one flag per
// block: on success it marks the blocks taken, on failure it is as given.
// Blocks of equal length are tried
// once per level, which keeps the search to distinct choices.
bool assign_blocks_to_days(std::span<const std::size_t> blocks, std::span<const PinnedDay> days,
                           std::vector<bool>& used);

// JSON: {"kind":"spread"} or {"kind":"fixedBlocks","blocks":[..],"gaps":[..]}.
QUORVEL_DECLARE_RECORD_JSON(BlockPattern)

}  // namespace quorvel_domain::school
