// Exporting the saved roster: what the use case hands the exporter, and what
// it answers when there is nothing to export.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "edit_week.hpp"
#include "quorvel_test/recording_exporter.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using namespace edit_week;
namespace exporter = quorvel_application::exporter;
using quorvel_test::RecordingExporter;

// The school is stored without a roster, so export has nothing to export until a test saves one.
class RosterExport : public ServiceFixture {
 protected:
  RosterExport() { store(school()); }

  exporter::ExportLabels labels() const {
    exporter::ExportLabels l;
    l.classes_folder = "Classes";
    l.teachers_folder = "Teachers";
    l.rooms_folder = "Rooms";
    return l;
  }

  // Shared with the service so the test can read the sets and dates the exporter received.
  std::shared_ptr<RecordingExporter> recorder = std::make_shared<RecordingExporter>();
};

TEST_F(RosterExport, WithoutASavedRosterNothingIsExported) {
  // The exporter must not be called at all when no roster is saved.
  const auto answer = service_with(recorder).export_roster_pdfs(kSchool, root().string(), labels());
  EXPECT_EQ(failure(answer), "invalid argument: no roster to export");
  EXPECT_TRUE(recorder->sets.empty());
}

// The export uses the school as it was at the roster's version, so a later rename is not shown.
TEST_F(RosterExport, TheRosterIsLaidOutOnTheSchoolAsItWasAtItsVersion) {
  RosterSolution saved = roster();
  saved.version = 0;
  ok(service().save_roster(kSchool, saved));
  // Renamed after the save, yet the exported name stays "Edit week".
  ok(service().rename_school(kSchool, "Renamed later"));

  const auto summary = ok(service_with(recorder).export_roster_pdfs(kSchool, "/out", labels()));
  ASSERT_EQ(recorder->sets.size(), 1U);
  const auto& set = recorder->sets.front();
  ASSERT_FALSE(set.classes.empty());
  EXPECT_EQ(set.classes.front().school_name, "Edit week");
  // The clock dates the export: 2024-09-02 in the fixture.
  EXPECT_EQ(recorder->dates.front().text(), "2024-09-02");
  // Output goes to a folder named after the export date inside the requested directory.
  EXPECT_EQ(summary.output_dir, "/out/2024-09-02");
  // The summary counts the class documents that were handed to the exporter.
  EXPECT_EQ(summary.class_count, set.classes.size());
}

TEST_F(RosterExport, FailuresKeepTheirKind) {
  // An unknown school gives the same invalid argument as a stored school without a roster.
  EXPECT_EQ(failure(service_with(recorder).export_roster_pdfs(id(99), "/out", labels())),
            "invalid argument: no roster to export");

  RosterSolution saved = roster();
  saved.version = 0;
  ok(service().save_roster(kSchool, saved));
  // An exporter failure comes back with its kind and message, "export: io error: disk full".
  recorder->fail_with = exporter::ExportError{exporter::ExportError::Kind::Io, "disk full"};
  EXPECT_EQ(failure(service_with(recorder).export_roster_pdfs(kSchool, "/out", labels())),
            "export: io error: disk full");
}

}  // namespace
}  // namespace quorvel_service_test
