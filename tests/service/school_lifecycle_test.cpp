// Creating, copying, renaming, listing, opening, previewing, restoring and
// deleting schools, and listing their event log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using quorvel_persistence::testing::read_bytes;

// Reads a file from the fixtures directory. Comparisons against it are byte for byte.
std::string fixture(const std::string& name) { return read_bytes(std::string(QUORVEL_TEST_FIXTURES) + "/" + name); }

class SchoolLifecycle : public ServiceFixture {
 protected:
  // A school named "v0" renamed "v1".."v{count}" by versions 1..count.
  Uuid school_with_versions(std::uint64_t count) {
    const Uuid id = ok(service().create_school("v0")).id;
    // Each rename adds one version, so version k is named "vk" and the head is version count.
    for (std::uint64_t v = 1; v <= count; ++v) replays(id, ok(service().rename_school(id, "v" + std::to_string(v))));
    return id;
  }
};

TEST_F(SchoolLifecycle, ANewSchoolIsItsNameDefaultObjectivesAndEmptyListsAtVersionZero) {
  const auto summary = ok(service().create_school("Norte"));
  // The identifier is the first one the service's generator issues in this fixture.
  EXPECT_EQ(compact(summary), R"({"id":"00000000-0000-4000-8000-000000000001","name":"Norte"})");
  EXPECT_EQ(compact(ok(service().get_school(summary.id))), fixture("new_school_detail.json"));
  EXPECT_EQ(version_of(summary.id), 0u);
  // Creating a school writes no history entry, and the school stays at version 0.
  EXPECT_TRUE(ok(service().list_history(summary.id, std::nullopt, std::nullopt)).empty());
}

TEST_F(SchoolLifecycle, NamesAreKeptAsTypedAndTheFirstChangeIsVersionOne) {
  const Uuid id = ok(service().create_school("  Norte  ")).id;
  EXPECT_EQ(ok(service().get_school(id)).name, "  Norte  ");
  const SchoolDetail renamed = replays(id, ok(service().rename_school(id, " Norte Nueva ")));
  EXPECT_EQ(renamed.name, " Norte Nueva ");
  // The whole event line comes from the service's clock and identifiers.
  EXPECT_EQ(read_bytes(log_file(id)), fixture("renamed_school.events.jsonl"));
  replays(id, ok(service().rename_school(id, "Sur")));
  // Two renames put the school at version 2.
  EXPECT_EQ(version_of(id), 2u);
}

TEST_F(SchoolLifecycle, SchoolsMayShareANameAndAreListedByLowerCasedName) {
  EXPECT_EQ(compact(ok(service().list_schools())), "[]");
  const Uuid b = ok(service().create_school("beta")).id;
  const Uuid a = ok(service().create_school("Alfa")).id;
  const Uuid c = ok(service().create_school("Gamma")).id;
  // Renaming Gamma gives two schools the name "beta".
  replays(c, ok(service().rename_school(c, "beta")));
  const auto listed = ok(service().list_schools());
  ASSERT_EQ(listed.size(), 3u);
  // Sorted by lower-cased name, "Alfa" comes first. The two "beta" schools take the other places
  // in either order, so the checks accept both.
  EXPECT_EQ(listed[0].id, a);
  EXPECT_EQ(listed[1].name, "beta");
  EXPECT_EQ(listed[2].name, "beta");
  EXPECT_NE(listed[1].id, listed[2].id);
  EXPECT_TRUE(listed[1].id == b || listed[2].id == b);
}

TEST_F(SchoolLifecycle, ACopyNeedsANameThatDiffersBeyondAsciiCaseAndSurroundingSpace) {
  const Uuid norte = ok(service().create_school("Norte")).id;
  const Uuid ecole = ok(service().create_school("École")).id;
  for (const std::string name : {"norte", " NORTE\t", "Norte"}) {
    // Each name matches "Norte" once surrounding whitespace is trimmed and ASCII case is folded,
    // so the copy is refused.
    EXPECT_EQ(failure(service().copy_school(norte, name)), "invalid argument: copy name must be different") << name;
  }
  // Only ASCII letters fold: É and é differ.
  EXPECT_TRUE(service().copy_school(ecole, "école").has_value());
  EXPECT_TRUE(service().copy_school(norte, "Norte 2").has_value());
}

TEST_F(SchoolLifecycle, ACopyHasTheSourcesStateUnderItsOwnIdentityAndNoHistory) {
  const Uuid source = school_with_versions(3);
  const auto copy = ok(service().copy_school(source, "Copia"));
  EXPECT_NE(copy.id, source);
  EXPECT_EQ(copy.name, "Copia");
  // The copy must match the source in every field except id and name.
  SchoolDetail expected = ok(service().get_school(source));
  expected.id = copy.id;
  expected.name = "Copia";
  EXPECT_EQ(compact(ok(service().get_school(copy.id))), compact(expected));
  EXPECT_TRUE(ok(service().list_history(copy.id, std::nullopt, std::nullopt)).empty());
  // The source keeps its three rename events; the copy starts with none.
  EXPECT_EQ(ok(service().list_history(source, std::nullopt, std::nullopt)).size(), 3u);
}

TEST_F(SchoolLifecycle, ARestoreAddsOneVersionAndTheOldVersionsStillPreview) {
  const Uuid id = school_with_versions(10);
  // Restoring version 3 appends one event, version 11, whose state is named "v3".
  const SchoolDetail restored = replays(id, ok(service().revert_to(id, 3)));
  EXPECT_EQ(restored.name, "v3");
  EXPECT_EQ(version_of(id), 11u);
  EXPECT_EQ(ok(service().preview_version(id, 10)).name, "v10");
  EXPECT_EQ(ok(service().preview_version(id, 3)).name, "v3");
  EXPECT_EQ(ok(service().preview_version(id, 0)).name, "v0");
  // Above the head: the latest state.
  EXPECT_EQ(ok(service().preview_version(id, 99)).name, "v3");

  // The last argument limits how many rows are returned, newest first. Here it keeps only the
  // restore event.
  const auto newest = ok(service().list_history(id, std::nullopt, 1));
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_EQ(newest[0].version, 11u);
  EXPECT_EQ(newest[0].type, "stateRestored");
  // The restore event's detail carries the target version and the full restored memento.
  EXPECT_EQ(newest[0].detail["to_version"], 3);
  EXPECT_EQ(newest[0].detail["memento"]["name"], "v3");

  // A restore is undone by restoring again; the current version restores
  // to itself with one more event.
  EXPECT_EQ(replays(id, ok(service().revert_to(id, 10))).name, "v10");
  // Version 12 is the head at this point, so restoring it keeps "v10" and still appends version
  // 13.
  EXPECT_EQ(replays(id, ok(service().revert_to(id, 12))).name, "v10");
  EXPECT_EQ(version_of(id), 13u);
}

TEST_F(SchoolLifecycle, PreviewingWritesNothing) {
  const Uuid id = school_with_versions(2);
  // The log bytes and head version must be the same before and after a preview.
  const std::string log = read_bytes(log_file(id));
  ok(service().preview_version(id, 1));
  EXPECT_EQ(read_bytes(log_file(id)), log);
  EXPECT_EQ(version_of(id), 2u);
}

TEST_F(SchoolLifecycle, DeletingTakesTheRostersAlongAndASecondDeleteFindsNoSchool) {
  const Uuid id = school_with_versions(1);
  quorvel_application::roster::RosterSolution roster;
  // Only the status is set; saving does not need a full roster here.
  roster.metadata.status = quorvel_application::roster::RosterCalculationStatus::Feasible;
  ok(service().save_roster(id, roster));
  ok(service().delete_school(id));
  EXPECT_FALSE(ok(service().get_roster(id)).has_value());
  EXPECT_TRUE(ok(service().list_roster_summaries(id)).empty());
  // After deletion, reading the school and deleting it again both fail with the same not-found
  // error.
  EXPECT_EQ(failure(service().get_school(id)), "persistence: school not found");
  EXPECT_EQ(failure(service().delete_school(id)), "persistence: school not found");
  EXPECT_TRUE(ok(service().list_schools()).empty());
  // A school that never had rosters deletes as well.
  ok(service().delete_school(school_with_versions(0)));
}

TEST_F(SchoolLifecycle, TheEventLogListsNewestFirstWithTheStoredTimeText) {
  const Uuid id = school_with_versions(3);
  const auto rows = ok(service().list_history(id, std::nullopt, std::nullopt));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].version, 3u);
  EXPECT_EQ(rows[2].version, 1u);
  // The first rename, version 1, is last in the list. Its detail repeats the event's type tag.
  EXPECT_EQ(compact(rows[2]),
            R"({"version":1,"eventId":"00000000-0000-4000-8000-000000000002","at":"2024-09-02 08:15:00.0 +00:00:00",)"
            R"("actor":"local","type":"schoolRenamed","detail":{"to":"v1","type":"schoolRenamed"}})");
  // The "at" text is the stored envelope's.
  const std::string log = read_bytes(log_file(id));
  EXPECT_NE(log.find(R"("at":"2024-09-02 08:15:00.0 +00:00:00")"), std::string::npos);

  // The second argument keeps only versions below it: below 3, the newest row is version 2.
  EXPECT_EQ(ok(service().list_history(id, 3, std::nullopt)).front().version, 2u);
  // No rows exist below version 1, and a limit of 0 also returns nothing.
  EXPECT_TRUE(ok(service().list_history(id, 1, std::nullopt)).empty());
  EXPECT_TRUE(ok(service().list_history(id, std::nullopt, 0)).empty());
}

TEST(EventLogEntry, AnEventWithoutATextTypeIsUnknown) {
  // Every event the system writes has its tag; only the row's own rule can
  // show the fallback.
  quorvel_application::dto::EventLogEntryDto row;
  row.type = "unknown";
  row.detail = nullptr;
  EXPECT_NE(compact(row).find(R"("type":"unknown","detail":null)"), std::string::npos);
  // The event's tag is used as the row's type and also appears in its detail under "type".
  const auto of = quorvel_application::dto::EventJson::of(SchoolEvent(SchoolEvent::RosterPinsCleared{}));
  EXPECT_EQ(of.type, "rosterPinsCleared");
  EXPECT_EQ(of.detail, nlohmann::json({{"type", "rosterPinsCleared"}}));
}

}  // namespace
}  // namespace quorvel_service_test
