#include "domain/school/block_pattern.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorvel_domain::school {

std::size_t BlockPattern::required_gap_days() const {
  if (is_spread()) return 0;
  return std::accumulate(gaps.begin(), gaps.end(), std::size_t{0});
}

bool BlockPattern::admits_pinned_days(std::span<const PinnedDay> days, bool spread_one_per_day) const {
  if (is_spread()) {
    if (!spread_one_per_day) return true;
    return std::all_of(days.begin(), days.end(), [](const PinnedDay& day) { return day.pin_count < 2; });
  }
  std::vector<std::size_t> lengths(blocks.begin(), blocks.end());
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
    if (i > 0 && blocks[i] == blocks[i - 1] && !used[i - 1]) continue;
    if (blocks[i] < day.span || blocks[i] > day.class_slots) continue;
    used[i] = true;
    if (assign_blocks_to_days(blocks, days.subspan(1), used)) return true;
    used[i] = false;
  }
  return false;
}

namespace {

constexpr std::array<std::string_view, 2> kTags = {"spread", "fixedBlocks"};

void write_lengths(json::Writer& out, const std::vector<std::uint8_t>& lengths) {
  out.begin_array();
  for (std::uint8_t length : lengths) out.unsigned_integer(length);
  out.end_array();
}

}  // namespace

void write_json(json::Writer& out, const BlockPattern& pattern) {
  out.begin_object().key("kind").string(kTags[static_cast<std::size_t>(pattern.kind)]);
  if (!pattern.is_spread()) {
    out.key("blocks");
    write_lengths(out, pattern.blocks);
    out.key("gaps");
    write_lengths(out, pattern.gaps);
  }
  out.end_object();
}

nlohmann::json to_json_value(const BlockPattern& pattern) {
  nlohmann::json value = nlohmann::json::object();
  value["kind"] = std::string(kTags[static_cast<std::size_t>(pattern.kind)]);
  if (!pattern.is_spread()) {
    value["blocks"] = pattern.blocks;
    value["gaps"] = pattern.gaps;
  }
  return value;
}

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, BlockPattern& out) {
  auto tagged = json::read_tag(node, ctx, "kind", kTags, "internally tagged enum BlockPattern");
  if (!tagged) return tl::make_unexpected(tagged.error());
  if (tagged->variant == 0) {
    // A unit variant: an object's other keys are ignored, but the array form
    // has no field to hold a further element.
    auto reader = json::variant_reader(ctx, *tagged, "kind", "unit variant BlockPattern::Spread");
    if (auto status = reader.read(node); !status) return status;
    out = BlockPattern::spread();
    return {};
  }
  BlockPattern pattern{BlockPattern::Kind::FixedBlocks, {}, {}};
  auto reader = json::variant_reader(ctx, *tagged, "kind", "struct variant BlockPattern::FixedBlocks");
  reader.required("blocks", pattern.blocks).defaulted("gaps", pattern.gaps);
  if (auto status = reader.read(node); !status) return status;
  out = std::move(pattern);
  return {};
}

}  // namespace quorvel_domain::school
