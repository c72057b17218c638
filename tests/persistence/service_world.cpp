#include "service_world.hpp"

#include <map>

namespace quorvel_persistence::testing {

std::string roster_text(const std::optional<RosterSolution>& roster) {
  if (!roster) return "none";
  auto text = quorvel_application::roster::write_roster_file(*roster);
  return text ? *text : "unwritable roster";
}

std::string seen_schools(const SchoolService& service, const std::set<Uuid>& ids, const std::string& context) {
  auto listed = service.list_schools();
  EXPECT_TRUE(listed) << context << ": " << listed.error().display();
  if (!listed) return "the list fails";
  std::string seen = "list:";
  std::map<Uuid, std::string> names;
  for (const auto& school : *listed) {
    seen += " " + school.name;
    names[school.id] = school.name;
  }
  std::set<Uuid> all = ids;
  for (const auto& [id, name] : names) all.insert(id);
  for (const Uuid& id : all) {
    auto loaded = service.get_school(id);
    seen += "\n" + id.to_string() + ": ";
    if (!loaded) {
      seen += loaded.error().display();
      EXPECT_EQ(loaded.error().display(), "persistence: school not found") << context;
      EXPECT_FALSE(names.contains(id)) << context << ": " << id.to_string() << " is listed but does not load";
      continue;
    }
    seen += loaded->name;
    EXPECT_TRUE(names.contains(id)) << context << ": " << id.to_string() << " loads but is not listed";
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
  if (*saved && (*saved)->version) {
    auto rebuilt = service.get_roster_at(school_id, *(*saved)->version);
    EXPECT_TRUE(rebuilt && *rebuilt == *saved) << context << ": the saved roster is not what its version rebuilds to";
  }
  auto listed = service.list_roster_summaries(school_id);
  EXPECT_TRUE(listed) << context << ": " << listed.error().display();
  if (!listed) return {seen.saved, "the list fails"};
  for (const auto& entry : *listed) {
    seen.versions += fmt::format("version {} ({} edits, objective {}):\n", entry.version, entry.edit_count,
                                 entry.objective_value);
    auto rebuilt = service.get_roster_at(school_id, entry.version);
    EXPECT_TRUE(rebuilt) << context << ": " << rebuilt.error().display();
    if (rebuilt) seen.versions += roster_text(*rebuilt) + "\n";
    if (rebuilt && *rebuilt) {
      EXPECT_EQ((*rebuilt)->metadata.objective_value, entry.objective_value)
          << context << ": the list describes another solve than the version holds";
    }
  }
  return seen;
}

}  // namespace quorvel_persistence::testing
