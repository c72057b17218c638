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

// A restore owns its snapshot: copies hold their own, equal by content, and
// a moved-from event can still be copied and compared.
TEST(EventValue, ARestoreCopiesItsSnapshotDeeply) {
  memento::SchoolMemento snapshot;
  snapshot.name = "Institut";
  const SchoolEvent restore = SchoolEvent::StateRestored{.to_version = 3, .memento = MementoBox(snapshot)};
  const SchoolEvent copy = restore;
  EXPECT_EQ(copy, restore);
  const auto& original = std::get<SchoolEvent::StateRestored>(restore.payload());
  const auto& copied = std::get<SchoolEvent::StateRestored>(copy.payload());
  EXPECT_NE(&*original.memento, &*copied.memento);
  EXPECT_EQ(copied.memento->name, "Institut");

  SchoolEvent moved = copy;
  const SchoolEvent taken = std::move(moved);
  EXPECT_EQ(taken, restore);
  const SchoolEvent after_move = moved;  // the moved-from state is what is tested
  EXPECT_EQ(after_move, moved);
}

}  // namespace
}  // namespace quorvel_domain::school::events
