#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {
namespace {

TEST(EventCatalogue, HasNinetyTwoKindsFromSchoolRenamedToFollowsGroupRemoved) {
  const auto& tags = school_event_tags();
  ASSERT_EQ(tags.size(), 92u);
  EXPECT_EQ(tags.front(), "schoolRenamed");
  EXPECT_EQ(tags[42], "classAssignmentsCleared");
  EXPECT_EQ(tags[68], "rosterPinsCleared");
  EXPECT_EQ(tags.back(), "followsGroupRemoved");
}

// Each kind's variant name is its tag with a capital, and the sequence form
// names it with its number of keys: an empty payload sequence of a kind
// reports "struct variant SchoolEvent::<Variant> with N elements", N counted
// from the kind's golden line.
TEST(EventCatalogue, SequenceFormNamesEveryVariantWithItsKeyCount) {
  std::ifstream golden(std::string(QUORVEL_TEST_FIXTURES) + "/all_kinds.jsonl");
  std::size_t kinds = 0;
  for (std::string line; std::getline(golden, line); ++kinds) {
    const auto stored = nlohmann::json::parse(line);
    const std::string tag = stored["type"];
    const std::size_t keys = stored.size() - 1;
    std::string variant = tag;
    variant[0] = static_cast<char>(std::toupper(variant[0]));
    SCOPED_TRACE(tag);

    auto event = read_event_text("[\"" + tag + "\"]");
    if (keys == 0) {
      ASSERT_TRUE(event);
      EXPECT_EQ(event->variant_name(), variant);
      continue;
    }
    ASSERT_FALSE(event);
    EXPECT_EQ(event.error().message(), "invalid length 0, expected struct variant SchoolEvent::" + variant + " with " +
                                           std::to_string(keys) + (keys == 1 ? " element" : " elements"));
  }
  EXPECT_EQ(kinds, 92u);
}

}  // namespace
}  // namespace quorvel_domain::school::events
