// The history page: envelopes newest first, each described against the
// school just before it, joined with the summaries of solves of the
// version it produced.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quorvel_test/temp_folder.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using quorvel_application::history::HistoryEntryDto;
using quorvel_application::history::HistoryValue;
using quorvel_application::roster::RosterResultSummary;

// The one subject whose name every version of the fixture's log changes.
const Uuid kSubject = CountingIds::nth(900);

// Gives the name that version v sets, e.g. name_at(34) is "S34", so the name in force just before
// version v is name_at(v - 1).
std::string name_at(std::uint64_t version) { return "S" + std::to_string(version); }

// Reduces a page to its versions in the order the service returned them, so a whole page can be
// checked against one expected list.
std::vector<std::uint64_t> versions(const std::vector<HistoryEntryDto>& rows) {
  std::vector<std::uint64_t> out;
  for (const auto& row : rows) out.push_back(row.version);
  return out;
}
// Counts down inclusively from `from` to `to`, e.g. descending(60, 35) is the 26 values 60, 59, …,
// 35.
std::vector<std::uint64_t> descending(std::uint64_t from, std::uint64_t to) {
  std::vector<std::uint64_t> out;
  for (std::uint64_t v = from; v >= to; --v) out.push_back(v);
  return out;
}

// Fixture school with a 60-event log. Version 1 adds kSubject, and each later version renames it.
class HistoryPage : public ServiceFixture {
 protected:
  // Version v renames the one subject from "S{v-1}" to "S{v}".
  HistoryPage() {
    school_ = ok(service().create_school("Norte")).id;
    record(school_, SchoolEvent::SubjectAdded{kSubject, name_at(1)});
    // Versions 2 to 60 are appended here, one rename each, so the log ends at version 60.
    for (std::uint64_t v = 2; v <= 60; ++v) {
      ok(service::SchoolServiceTestAccess::record(service(), school_,
                                                  SchoolEvent::SubjectRenamed{kSubject, name_at(v)}));
    }
    replays(school_, ok(service().get_school(school_)));
  }

  // Only the version and the objective value are set. The mark tells apart several summaries
  // recorded for the same version.
  RosterResultSummary summary(std::uint64_t version, double mark) {
    RosterResultSummary s;
    s.version = version;
    s.objective_value = mark;
    return s;
  }

  Uuid school_;
};

TEST_F(HistoryPage, APageIsDescribedAgainstTheSchoolBeforeItsOldestEvent) {
  // With no cursor the page starts at the newest version. A limit of 26 yields 60 down to 35.
  const auto page = ok(service().describe_history(school_, std::nullopt, 26));
  EXPECT_EQ(versions(page), descending(60, 35));
  // Each row's "before" is the name the previous version gave; the oldest
  // row starts from the school rebuilt at version 34.
  for (const auto& row : page) {
    // Every row is a rename, so each has an earlier value to show.
    ASSERT_TRUE(row.before.has_value());
    EXPECT_EQ(*row.before, HistoryValue(HistoryValue::Text{name_at(row.version - 1)})) << row.version;
    // The entity is labelled by the name it had before the row's change, not by the new one.
    EXPECT_EQ(row.entity.label, name_at(row.version - 1));
    EXPECT_EQ(row.type, "subjectRenamed");
  }
  // The cursor is exclusive: passing 35, the oldest version already shown, starts the next page at
  // 34.
  const auto next = ok(service().describe_history(school_, 35, 26));
  EXPECT_EQ(versions(next), descending(34, 9));
  // The oldest row here is version 9, so its label is the name version 8 set.
  EXPECT_EQ(next.back().entity.label, name_at(8));
  const auto last = ok(service().describe_history(school_, 9, 26));
  // Only eight versions lie below 9, so this page is shorter than the limit.
  EXPECT_EQ(versions(last), descending(8, 1));
  EXPECT_EQ(last.back().entity.label, name_at(1));
  // Version 1 is the SubjectAdded event, which is described as a creation.
  EXPECT_EQ(last.back().kind, quorvel_application::history::HistoryChangeKind::Created);
  // Nothing lies below version 1, so the page is empty.
  EXPECT_TRUE(ok(service().describe_history(school_, 1, 26)).empty());
  EXPECT_TRUE(ok(service().describe_history(school_, std::nullopt, 0)).empty());
  // With no limit, all 60 events come back in one page.
  EXPECT_EQ(ok(service().describe_history(school_, std::nullopt, std::nullopt)).size(), 60u);
}

TEST_F(HistoryPage, RowsCarryTheLastSummaryOfTheirOwnVersion) {
  // Version 42 gets two summaries, marks 1 then 3. Version 20 gets one but lies outside the page
  // asked for below.
  ok(rosters().record_result(school_, summary(42, 1)));
  ok(rosters().record_result(school_, summary(20, 2)));
  ok(rosters().record_result(school_, summary(42, 3)));
  // The cursor 45 and limit 5 give versions 44 down to 40, which include 42 but not 20.
  const auto page = ok(service().describe_history(school_, 45, 5));
  EXPECT_EQ(versions(page), descending(44, 40));
  for (const auto& row : page) {
    if (row.version == 42) {
      ASSERT_TRUE(row.roster.has_value());
      // Of the two summaries for version 42, the one recorded later (mark 3) is the one joined.
      EXPECT_EQ(row.roster->objective_value, 3);
    } else {
      EXPECT_FALSE(row.roster.has_value()) << row.version;
    }
  }
}

// A summary is recorded for version 60, then the results file is written with a line that is not
// JSON. The page must still come back, with no summary on its rows.
TEST_F(HistoryPage, UnreadableSummariesLeaveTheRowsWithout) {
  ok(rosters().record_result(school_, summary(60, 1)));
  quorvel_persistence::testing::write_bytes(root() / "rosters" / (school_.to_string() + ".results.jsonl"),
                                            "not json\n");
  const auto page = ok(service().describe_history(school_, std::nullopt, 2));
  ASSERT_EQ(page.size(), 2u);
  EXPECT_FALSE(page[0].roster.has_value());
}

TEST_F(HistoryPage, ARemovedEntityIsNamedByItsRemovalAndByItsIdentifierAfterwards) {
  // Version 61 removes the subject.
  record(school_, SchoolEvent::SubjectRemoved{kSubject});
  // A log may hold a change the domain refuses on replay (the service never
  // records one): it is described all the same, and the walk goes on.
  const auto loaded = ok(events().load(school_));
  ok(events().append(
      school_,
      {62, CountingIds::nth(800), FixedClock::at(9), "local", SchoolEvent::SubjectCodeChanged{kSubject, "ABC"}},
      loaded.school.to_memento()));
  // Version 63 adds a second subject, so the walk must go on past the refused change.
  record(school_, SchoolEvent::SubjectAdded{CountingIds::nth(901), "Otra"});
  const auto page = ok(service().describe_history(school_, std::nullopt, 3));
  EXPECT_EQ(versions(page), descending(63, 61));
  // The removal row (version 61) still names the subject by the last name it had, name_at(60).
  EXPECT_EQ(page[2].entity.label, name_at(60));
  // After the removal the subject has no name, so the refused change is labelled in its identifier
  // form.
  EXPECT_EQ(page[1].entity.label, "#000000");
  EXPECT_EQ(page[1].type, "subjectCodeChanged");
  EXPECT_EQ(page[0].entity.label, "Otra");
}

TEST_F(HistoryPage, AnUnknownSchoolHasNoHistory) {
  // An unknown school fails with the persistence layer's text rather than returning an empty page.
  EXPECT_EQ(failure(service().describe_history(CountingIds::nth(999), std::nullopt, 26)),
            "persistence: school not found");
}

}  // namespace
}  // namespace quorvel_service_test
