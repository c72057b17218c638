// Records that are only written (results for the interface): keys left out
// when empty, objects keyed by text, JSON trees, and nested records whose
// own writer refuses them.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json/record.hpp"

namespace json = quorvel_common::json;

namespace result_records {

// A nested record whose writer refuses it when `refuse` is set, as a record
// with an unwritable date does.
struct Picky {
  bool refuse = false;
  std::int32_t n = 0;

  static constexpr std::string_view kRecordName = "Picky";
  static void fields(auto& self, auto& f) { f.required("n", self.n); }
};
json::Status write_json(json::Writer& out, const Picky& picky) {
  if (picky.refuse) return tl::make_unexpected(json::custom("refused"));
  json::write_record(out, picky);
  return {};
}
quorvel_common::Result<nlohmann::json, json::Error> to_json_value(const Picky& picky) {
  if (picky.refuse) return tl::make_unexpected(json::custom("refused"));
  return json::record_value(picky);
}

struct Row {
  std::string name;
  std::optional<std::int32_t> count;
  std::vector<std::string> tags;
  std::map<std::string, nlohmann::json> params;
  std::optional<Picky> nested;
  nlohmann::json detail;

  static constexpr std::string_view kRecordName = "Row";
  static void fields(auto& self, auto& f) {
    f.required("name", self.name);
    f.required("count", self.count, json::omitted_when_empty);
    f.required("tags", self.tags, json::omitted_when_empty);
    f.required("params", self.params);
    f.required("nested", self.nested);
    f.required("detail", self.detail);
  }
};

}  // namespace result_records

using result_records::Picky;
using result_records::Row;

TEST(ResultRecord, LeavesOutAbsentValuesAndEmptyListsOnlyWhereAsked) {
  const Row empty{"a", std::nullopt, {}, {}, std::nullopt, nullptr};
  EXPECT_EQ(json::write_text(empty), R"({"name":"a","params":{},"nested":null,"detail":null})");
  EXPECT_EQ(json::record_value(empty).dump(), R"({"detail":null,"name":"a","nested":null,"params":{}})");

  const Row full{"a", 0, {"x"}, {}, std::nullopt, nullptr};
  EXPECT_EQ(json::write_text(full), R"({"name":"a","count":0,"tags":["x"],"params":{},"nested":null,"detail":null})");
}

TEST(ResultRecord, WritesTextKeyedMapsInKeyOrderAndTreesAsTheyAre) {
  Row row{"a", std::nullopt, {}, {}, std::nullopt, nlohmann::json{{"type", "x"}, {"b", {1, 2}}}};
  row.params["zeta"] = 1;
  row.params["alpha"] = "id";
  EXPECT_EQ(json::write_text(row),
            R"({"name":"a","params":{"alpha":"id","zeta":1},"nested":null,"detail":{"b":[1,2],"type":"x"}})");
}

TEST(ResultRecord, ANestedRecordItsWriterRefusesStandsAsNull) {
  Row row{"a", std::nullopt, {}, {}, Picky{true, 3}, nullptr};
  EXPECT_EQ(json::write_text(row), R"({"name":"a","params":{},"nested":null,"detail":null})");
  EXPECT_TRUE(json::record_value(row)["nested"].is_null());

  row.nested = Picky{false, 3};
  EXPECT_EQ(json::write_text(row), R"({"name":"a","params":{},"nested":{"n":3},"detail":null})");
  EXPECT_EQ(json::record_value(row)["nested"].dump(), R"({"n":3})");
}
