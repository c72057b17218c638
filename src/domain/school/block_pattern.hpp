#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;

// How the weekly lessons of a requirement or an elective block are laid out:
// one lesson a day, or blocks of consecutive lessons, one block a day, with
// wanted free days between blocks. The value enforces nothing itself; the
// commands that store a pattern apply the pattern rules.
struct BlockPattern {
  enum class Kind : std::uint8_t { Spread, FixedBlocks };

  Kind kind = Kind::Spread;
  std::vector<std::uint8_t> blocks;  // FixedBlocks only
  std::vector<std::uint8_t> gaps;    // FixedBlocks only

  static BlockPattern spread() { return {}; }
  static BlockPattern fixed_blocks(std::vector<std::uint8_t> blocks, std::vector<std::uint8_t> gaps = {}) {
    return BlockPattern{Kind::FixedBlocks, std::move(blocks), std::move(gaps)};
  }
  bool is_spread() const { return kind == Kind::Spread; }

  // 0 for Spread, the sum of the gaps for FixedBlocks.
  std::size_t required_gap_days() const;

  bool operator==(const BlockPattern&) const = default;
};

// JSON: {"kind":"spread"} or {"kind":"fixedBlocks","blocks":[..],"gaps":[..]}.
void write_json(json::Writer& out, const BlockPattern& pattern);
nlohmann::json to_json_value(const BlockPattern& pattern);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, BlockPattern& out);

}  // namespace quorvel_domain::school
