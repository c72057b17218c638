// A data folder damaged from outside the program: files removed by hand, or
// a copy of the folder (a backup, a file sync) taken while the program
// wrote. What is on disk is never rewritten as if the damage were the
// school's history, and nothing kept beside a school is taken for a
// deleted school's leftovers.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "edit_week_rosters.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;

// A converted school solved before any edit: version 0, whose genesis is
// the whole school, with its roster saved.
void solved_at_version_zero(ServiceWorld& world) {
  store_edit_week(world);
  if (!world.service().save_roster(kEditWeek, solved(0, 10))) throw std::runtime_error("cannot save");
}

// A school whose history lost its head (or its snapshots), and whose list
// entry may be gone with it, keeps its history and its rosters through every
// listing; with the files back it loads with them. At version 0 its history
// looks like a create cut short, which never has rosters.
TEST(DamagedFolder, AHistoryWithoutItsHeadOrSnapshotsKeepsTheSchoolsRosters) {
  struct Case {
    const char* name;
    void (*store)(ServiceWorld&);
    std::vector<std::string> moved;  // below the data folder, "{id}" for the school
  };
  const Case cases[] = {
      {"the head and the school file", edit_week_with_roster, {"history/{id}/head.json", "schools/{id}.json"}},
      {"the head", edit_week_with_roster, {"history/{id}/head.json"}},
      {"the snapshots and the school file", edit_week_with_roster, {"history/{id}/snapshots", "schools/{id}.json"}},
      {"at version 0, the head and the school file",
       solved_at_version_zero,
       {"history/{id}/head.json", "schools/{id}.json"}},
  };
  for (const Case& c : cases) {
    ServiceWorld world;
    c.store(world);
    const auto roster = world.service().get_roster(kEditWeek);
    ASSERT_TRUE(roster && *roster) << c.name;
    const auto rosters = files_below(world.root() / "rosters");
    const TempFolder aside;
    const auto at = [&](std::string name, const path& base) {
      name.replace(name.find("{id}"), 4, kEditWeek.to_string());
      return base / name;
    };
    for (const std::string& name : c.moved) {
      std::filesystem::create_directories(at(name, aside.path()).parent_path());
      std::filesystem::rename(at(name, world.root()), at(name, aside.path()));
    }

    const auto history = files_below(world.root() / "history");

    ASSERT_TRUE(world.service().list_schools()) << c.name;
    ASSERT_TRUE(world.service().list_schools()) << c.name;
    EXPECT_EQ(files_below(world.root() / "rosters"), rosters) << c.name;
    EXPECT_EQ(files_below(world.root() / "history"), history) << c.name;

    for (const std::string& name : c.moved) std::filesystem::rename(at(name, aside.path()), at(name, world.root()));
    ASSERT_TRUE(world.service().list_schools()) << c.name;
    EXPECT_TRUE(world.service().get_school(kEditWeek)) << c.name;
    const auto back = world.service().get_roster(kEditWeek);
    ASSERT_TRUE(back && *back) << c.name;
    EXPECT_EQ(**back, **roster) << c.name;
  }
}

// The log lost its last line, the head's event: the school is refused as
// the log names it, and neither the load nor a change writes a thing (the
// change would otherwise be stored as the next version, leaving the lost one
// out for good).
TEST(DamagedFolder, ASchoolWhoseLogLostItsLastLineIsRefusedAndNotRewritten) {
  ServiceWorld world;
  edit_week_with_roster(world);
  ASSERT_TRUE(world.service().rename_school(kEditWeek, "Edit week 2"));
  const path log = world.root() / "history" / kEditWeek.to_string() / "events.jsonl";
  std::string text = read_bytes(log);
  text.erase(text.rfind('\n', text.size() - 2) + 1);
  write_bytes(log, text);
  const auto before = files_below(world.root());
  const std::string expected = "persistence: json: " + log.string() + ": the line of committed version 2 is missing";

  auto loaded = world.service().get_school(kEditWeek);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().display(), expected);
  auto renamed = world.service().rename_school(kEditWeek, "Edit week 3");
  ASSERT_FALSE(renamed);
  EXPECT_EQ(renamed.error().display(), expected);
  ASSERT_TRUE(world.service().list_schools());
  EXPECT_EQ(files_below(world.root()), before);
}

}  // namespace
