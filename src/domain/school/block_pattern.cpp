#include "domain/school/block_pattern.hpp"

#include <numeric>

#include <nlohmann/json.hpp>

namespace quorvel_domain::school {

std::size_t BlockPattern::required_gap_days() const {
  if (is_spread()) return 0;
  return std::accumulate(gaps.begin(), gaps.end(), std::size_t{0});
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
