/*
 * Checks the two writers against a golden fixture. Each line of all_kinds.jsonl is read with
 * read_event_text, and its compact text must equal the line byte for byte; its JSON value must
 * equal the parsed line. A third test builds events in code and pins the key-sorted listing form
 * and the kinds of numbers it keeps.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {
namespace {

// A missing fixture gives an empty vector, not an error, so callers must check the line count
// themselves.
std::vector<std::string> read_lines(const std::string& name) {
  std::ifstream file(std::string(QUORVEL_TEST_FIXTURES) + "/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// One canonical line per kind, in declaration order: every kind reads and is
// written back byte for byte.
TEST(GoldenEventLog, EveryKindRoundTripsByteForByte) {
  const auto lines = read_lines("all_kinds.jsonl");
  // This catches a missing or short fixture, which would otherwise pass an empty loop.
  ASSERT_EQ(lines.size(), SchoolEvent::kKindCount);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    auto event = read_event_text(lines[i]);
    ASSERT_TRUE(event) << event.error().to_string();
    // The fixture's line order must match declaration order, so line i is the kind with index i
    // and the i-th catalogue tag.
    EXPECT_EQ(event->index(), i);
    EXPECT_EQ(event->tag(), school_event_tags()[i]);
    EXPECT_EQ(to_compact_text(*event), lines[i]);
  }
}

// The listing's JSON value holds the members and values of the stored line.
TEST(GoldenEventLog, JsonValueHoldsTheStoredMembers) {
  for (const std::string& line : read_lines("all_kinds.jsonl")) {
    SCOPED_TRACE(line);
    auto event = read_event_text(line);
    ASSERT_TRUE(event);
    EXPECT_EQ(to_json_value(*event), nlohmann::json::parse(line));
  }
}

// The listing form orders members by key, "type" among them, and keeps the
// kinds of numbers: a negative count stays signed, a version unsigned.
TEST(EventJsonValue, OrdersMembersByKeyAndKeepsNumberKinds) {
  const Uuid teacher = *Uuid::parse("22222222-2222-4222-8222-222222222201");
  const Uuid group = *Uuid::parse("99999999-9999-4999-8999-999999999901");

  // nlohmann's default object keeps keys sorted, so "to" comes before "type", and nested members
  // such as "after" are sorted the same way.
  EXPECT_EQ(to_json_value(SchoolEvent::SchoolRenamed{.to = "Nova"}).dump(), R"({"to":"Nova","type":"schoolRenamed"})");
  EXPECT_EQ(to_json_value(SchoolEvent::TeacherRenamed{.teacher_id = teacher, .to = "Anna"}).dump(),
            R"({"teacher_id":"22222222-2222-4222-8222-222222222201","to":"Anna","type":"teacherRenamed"})");
  EXPECT_EQ(to_json_value(SchoolEvent::FollowsGroupAdded{.group_id = group,
                                                         .name = "F",
                                                         .before = FollowsMember::elective_block(group),
                                                         .after = FollowsMember::requirement(teacher, group),
                                                         .allow_break = false})
                .dump(),
            R"({"after":{"classGroupId":"22222222-2222-4222-8222-222222222201","kind":"requirement",)"
            R"("subjectId":"99999999-9999-4999-8999-999999999901"},"allow_break":false,)"
            R"("before":{"blockId":"99999999-9999-4999-8999-999999999901","kind":"electiveBlock"},)"
            R"("group_id":"99999999-9999-4999-8999-999999999901","name":"F","type":"followsGroupAdded"})");

  const auto on_call =
      to_json_value(SchoolEvent::TeacherTurnOnCallSet{.teacher_id = teacher, .turn_id = group, .count = -1});
  // is_number_integer is also true for unsigned values, so a stored -1 turned unsigned is told
  // apart only by the negated is_number_unsigned check.
  EXPECT_TRUE(on_call["count"].is_number_integer() && !on_call["count"].is_number_unsigned());
  EXPECT_EQ(on_call["count"].get<std::int64_t>(), -1);

  const auto restored = to_json_value(SchoolEvent::StateRestored{.to_version = 18446744073709551615u});
  EXPECT_TRUE(restored["to_version"].is_number_unsigned());
  EXPECT_EQ(restored["to_version"].get<std::uint64_t>(), 18446744073709551615u);

  // Optional keys left unset appear as explicit nulls; contains separates a null member from an
  // absent one.
  const auto created = to_json_value(SchoolEvent::SubjectCreated{.subject_id = teacher, .name = "Art"});
  EXPECT_TRUE(created.contains("code") && created["code"].is_null());
  EXPECT_TRUE(created["department_id"].is_null());
}

}  // namespace
}  // namespace quorvel_domain::school::events
