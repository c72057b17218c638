/*
 * Helpers that read back what a user would see through the service and check that the views agree.
 * roster_text renders a roster as text. seen_schools compares the school list with each school's
 * own load, and seen_rosters compares the saved roster with what its version rebuilds to and each
 * listed version with its summary. expect_export_shows_saved_roster compares the set the recording
 * exporter received with the layout built from the shown roster. A failed check records a gtest
 * failure without stopping the test, and each helper returns a text description (or a short marker
 * when a call fails) so callers can also compare whole runs.
 */
#include "service_world.hpp"

#include <map>

#include "application/schedule_export/build_schedule_set.hpp"
#include "application/schedule_export/export_roster.hpp"

namespace quorvel_persistence::testing {

// Rosters are compared through the roster file writer's text, so two rosters match exactly when
// they write the same file; a roster the writer rejects becomes the fixed text "unwritable roster"
// instead of stopping the check.
std::string roster_text(const std::optional<RosterSolution>& roster) {
  if (!roster) return "none";
  auto text = quorvel_application::roster::write_roster_file(*roster);
  return text ? *text : "unwritable roster";
}

std::string seen_schools(const SchoolService& service, const std::set<Uuid>& ids, const std::string& context) {
  auto listed = service.list_schools();
  // gtest builds the streamed message only when the expectation fails, so error() is reached only
  // on a failed list.
  EXPECT_TRUE(listed) << context << ": " << listed.error().display();
  if (!listed) return "the list fails";
  std::string seen = "list:";
  std::map<Uuid, std::string> names;
  for (const auto& school : *listed) {
    seen += " " + school.name;
    names[school.id] = school.name;
  }
  // The ids checked are the union of the ones asked for and the ones listed: with ids {A} and a
  // list holding B, both A and B are loaded, A must fail as not found and B must load under its
  // listed name.
  std::set<Uuid> all = ids;
  for (const auto& [id, name] : names) all.insert(id);
  for (const Uuid& id : all) {
    auto loaded = service.get_school(id);
    seen += "\n" + id.to_string() + ": ";
    if (!loaded) {
      seen += loaded.error().display();
      // An unlisted school must be absent in exactly this way; any other error, such as a damaged
      // file, fails here.
      EXPECT_EQ(loaded.error().display(), "persistence: school not found") << context;
      EXPECT_FALSE(names.contains(id)) << context << ": " << id.to_string() << " is listed but does not load";
      continue;
    }
    seen += loaded->name;
    EXPECT_TRUE(names.contains(id)) << context << ": " << id.to_string() << " loads but is not listed";
    // The guard keeps names[id] from inserting an empty name and reporting a second, misleading
    // mismatch.
    if (names.contains(id)) {
      EXPECT_EQ(names[id], loaded->name) << context << ": the list and the load disagree";
    }
  }
  return seen;
}

SeenRosters seen_rosters(const SchoolService& service, const Uuid& school_id, const std::string& context) {
  SeenRosters seen;
  auto saved = service.get_roster(school_id);
  EXPECT_TRUE(saved) << context << ": " << saved.error().display();
  if (!saved) return {"the saved roster fails", ""};
  seen.saved = roster_text(*saved);
  // The outer result is the call's success, the inner optional says whether a roster is saved, and
  // the version may itself be absent, in which case there is nothing to rebuild.
  if (*saved && (*saved)->version) {
    auto rebuilt = service.get_roster_at(school_id, *(*saved)->version);
    EXPECT_TRUE(rebuilt && *rebuilt == *saved) << context << ": the saved roster is not what its version rebuilds to";
  }
  auto listed = service.list_roster_summaries(school_id);
  EXPECT_TRUE(listed) << context << ": " << listed.error().display();
  if (!listed) return {seen.saved, "the list fails"};
  for (const auto& entry : *listed) {
    // Each summary adds a header line, then the rebuilt roster's text, so two runs with the same
    // versions give equal SeenRosters.
    seen.versions += fmt::format("version {} ({} edits, objective {}):\n", entry.version, entry.edit_count,
                                 entry.objective_value);
    auto rebuilt = service.get_roster_at(school_id, entry.version);
    EXPECT_TRUE(rebuilt) << context << ": " << rebuilt.error().display();
    if (rebuilt) seen.versions += roster_text(*rebuilt) + "\n";
    // A version can rebuild successfully yet hold no roster; only a held roster's objective is
    // compared with its summary.
    if (rebuilt && *rebuilt) {
      EXPECT_EQ((*rebuilt)->metadata.objective_value, entry.objective_value)
          << context << ": the list describes another solve than the version holds";
    }
  }
  return seen;
}

std::string expect_export_shows_saved_roster(ServiceWorld& world, const Uuid& school_id, const std::string& context) {
  // Fixed folder labels, so the expected layout built below uses the same labels as the export.
  quorvel_application::exporter::ExportLabels labels;
  labels.classes_folder = "Classes";
  labels.teachers_folder = "Teachers";
  labels.rooms_folder = "Rooms";
  auto shown = world.service().get_roster(school_id);
  EXPECT_TRUE(shown) << context << ": " << shown.error().display();
  if (!shown) return "the saved roster fails";
  // Counting the recorded sets first catches an export that reports success but records nothing,
  // or records more than one set.
  const std::size_t exported_before = world.exported().sets.size();
  auto exported = world.service().export_roster_pdfs(school_id, "/out", labels);
  // With no roster shown the export must fail, and with exactly the "no roster to export" message.
  if (!*shown) {
    EXPECT_FALSE(exported) << context << ": a roster is exported where the page shows none";
    if (!exported) {
      EXPECT_EQ(exported.error().display(), "invalid argument: no roster to export") << context;
    }
    return "none";
  }
  EXPECT_TRUE(exported) << context << ": " << exported.error().display();
  if (!exported || world.exported().sets.size() != exported_before + 1) return "the export fails";
  // The school is rebuilt from the event store for the shown roster, so the expected layout uses
  // the school as it stood for that roster.
  auto school = quorvel_application::schedule_export::school_for_roster(world.events(), school_id, **shown);
  EXPECT_TRUE(school) << context;
  if (!school) return "the school fails";
  const auto& set = world.exported().sets.back();
  EXPECT_TRUE(set == quorvel_application::schedule_export::build_schedule_set(*school, **shown, labels))
      << context << ": the export lays out another roster than the page shows";
  // The returned counts give callers a short text to compare across runs.
  return fmt::format("{} class groups, {} teachers, {} rooms", set.classes.size(), set.teachers.size(),
                     set.rooms.size());
}

}  // namespace quorvel_persistence::testing
