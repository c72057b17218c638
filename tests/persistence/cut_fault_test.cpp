// The four ways a cut write could lose or resurrect what a user saw, each
// stopped at every step of the write (or completed and then hit by a power
// cut): a create cut after its commit, a delete cut half-way, a roster save
// or edit cut between the saved roster and its version, and deletes
// answered before they were durable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "application/roster_edit/apply_roster_edit.hpp"
#include "application/roster_edit/resolve_roster_edit.hpp"
#include "edit_week_rosters.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;

// Runs `write` in a fresh world that `prepare` fills, once stopped at each
// of its steps, and hands the world, reopened as the next start would, to
// `check`.
void at_every_cut(const std::function<void(ServiceWorld&)>& prepare, const std::function<void(ServiceWorld&)>& write,
                  const std::function<void(ServiceWorld&, const std::string&)>& check) {
  ServiceWorld probe;
  prepare(probe);
  probe.fault().reset();
  write(probe);
  const std::vector<Call> steps = probe.fault().calls();
  for (std::size_t index = 0; index < steps.size(); ++index) {
    const std::string context = "cut at " + step_name(steps[index].step) + " " + steps[index].file;
    ServiceWorld world;
    prepare(world);
    world.fault().reset();
    world.fault().cut_at(index);
    write(world);
    world.fault().reset();
    world.reopen();
    check(world, context);
  }
}

// The names under `rosters/` that belong to the school, its id written
// "{id}", in name order.
std::vector<std::string> roster_files_of(const ServiceWorld& world, const Uuid& id) {
  std::vector<std::string> names;
  const path rosters = world.root() / "rosters";
  if (!std::filesystem::exists(rosters)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(rosters)) {
    std::string name = entry.path().filename().string();
    if (!name.starts_with(id.to_string())) continue;
    names.push_back("{id}" + name.substr(id.to_string().size()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool listed(const ServiceWorld& world, const Uuid& id) {
  auto schools = world.service().list_schools();
  EXPECT_TRUE(schools);
  return schools && std::any_of(schools->begin(), schools->end(), [&](const auto& school) { return school.id == id; });
}

TEST(CutFaults, ACreateCutAfterItsCommitIsListedAndACutCreateLeavesNoFolder) {
  const Uuid id = CountingIdentifiers::nth(1);
  at_every_cut([](ServiceWorld&) {}, [](ServiceWorld& w) { (void)w.service().create_school("New"); },
               [&](ServiceWorld& world, const std::string& context) {
                 const bool in_list = listed(world, id);
                 const bool loads = bool(world.service().get_school(id));
                 EXPECT_EQ(in_list, loads) << context;
                 if (!loads) {
                   EXPECT_FALSE(std::filesystem::exists(world.root() / "history" / id.to_string())) << context;
                 }
               });
}

TEST(CutFaults, ADeleteCutAtAnyStepLeavesTheSchoolWholeOrGoneForGood) {
  at_every_cut(edit_week_with_roster, [](ServiceWorld& w) { (void)w.service().delete_school(kEditWeek); },
               [](ServiceWorld& world, const std::string& context) {
                 const bool in_list = listed(world, kEditWeek);
                 auto loaded = world.service().get_school(kEditWeek);
                 EXPECT_EQ(in_list, bool(loaded)) << context;
                 if (loaded) {
                   EXPECT_EQ(loaded->name, "Edit week 1") << context;
                   return;
                 }
                 // Neither a later listing nor a later load brings it back,
                 // and the listing leaves nothing of its rosters behind.
                 world.reopen();
                 EXPECT_FALSE(world.service().get_school(kEditWeek)) << context;
                 EXPECT_FALSE(listed(world, kEditWeek)) << context;
                 EXPECT_FALSE(world.service().get_school(kEditWeek)) << context;
                 EXPECT_EQ(roster_files_of(world, kEditWeek), std::vector<std::string>{}) << context;
               });
}

// The rosters of a school deleted before the repair existed (or by another
// program), and a school created with a roster while the listing looks: the
// first go, the second stay whole.
TEST(CutFaults, TheListingRemovesTheRostersOfGoneSchoolsButNotOfOneCreatedMeanwhile) {
  const auto prepare = [](ServiceWorld& world) {
    edit_week_with_roster(world);
    // A school gone from the event store but not from the roster store.
    if (!world.events().delete_school(kEditWeek)) throw std::runtime_error("cannot delete");
  };
  ServiceWorld probe;
  prepare(probe);
  probe.fault().reset();
  ASSERT_TRUE(probe.service().list_schools());
  const std::vector<Call> steps = probe.fault().calls();
  // Each moment another program could write: before a look, and before a
  // lock; none once the listing holds the rosters' lock.
  for (std::size_t index = 0; index < steps.size(); ++index) {
    if (steps[index].step != Step::ListDirectory && steps[index].step != Step::LockFile) continue;
    const std::string context = "a school created before " + step_name(steps[index].step) + " " + steps[index].file;
    ServiceWorld world;
    prepare(world);
    std::optional<Uuid> created;
    world.fault().reset();
    world.fault().run_before(index, [&] {
      ServiceWorld other(world.root());
      auto school = other.service().create_school("Meanwhile");
      ASSERT_TRUE(school) << context;
      created = school->id;
      ASSERT_TRUE(other.service().save_roster(*created, solved(0, 5))) << context;
    });
    ASSERT_TRUE(world.service().list_schools()) << context;
    world.fault().reset();
    ASSERT_TRUE(created) << context;
    EXPECT_EQ(roster_files_of(world, kEditWeek), std::vector<std::string>{}) << context;
    EXPECT_EQ(roster_files_of(world, *created), (std::vector<std::string>{"{id}", "{id}.json", "{id}.results.jsonl"}))
        << context;
    auto roster = world.service().get_roster(*created);
    EXPECT_TRUE(roster && *roster) << context;
    if (steps[index].step == Step::LockFile && path(steps[index].file).parent_path().filename() == "rosters") break;
  }
}

// The roster a user is shown now, and what the next edit of another
// session must give: that roster with the edit applied, nothing reverted.
void expect_next_edit_keeps_what_is_shown(ServiceWorld& world, const std::string& context) {
  auto shown = world.service().get_roster(kEditWeek);
  ASSERT_TRUE(shown && *shown && (*shown)->version) << context;
  const auto school = world.events().load(kEditWeek);
  ASSERT_TRUE(school) << context;
  RosterSolution expected = **shown;
  auto event = quorvel_application::roster_edit::resolve_roster_edit(school->school, expected, kBenOnCall);
  ASSERT_TRUE(event) << context;
  ASSERT_TRUE(quorvel_application::roster_edit::apply_roster_edit(expected, *event)) << context;
  auto edited = world.service().edit_roster(kEditWeek, *(*shown)->version, kBenOnCall);
  ASSERT_TRUE(edited) << context << ": " << edited.error().display();
  EXPECT_EQ(edited->solution, expected) << context << ": the edit changed more than it was asked to";
}

TEST(CutFaults, ARosterSaveCutAtAnyStepNeverLetsTheNextEditDropWhatWasShown) {
  at_every_cut(edit_week_with_roster,
               [](ServiceWorld& w) { (void)w.service().save_roster(kEditWeek, solved(1, 20)); },
               expect_next_edit_keeps_what_is_shown);
}

TEST(CutFaults, ARosterEditCutAtAnyStepNeverComesBackUnseen) {
  at_every_cut(edit_week_with_roster,
               [](ServiceWorld& w) { (void)w.service().edit_roster(kEditWeek, 1, kMoveMathsToR3); },
               expect_next_edit_keeps_what_is_shown);
}

// Deletes that were answered survive a power cut right after the answer.
TEST(CutFaults, AnsweredDeletesSurviveAPowerCut) {
  struct Delete {
    const char* name;
    std::function<bool(ServiceWorld&)> write;
    std::function<void(ServiceWorld&, const std::string&)> gone;
  };
  const Delete deletes[] = {
      {"delete_school", [](ServiceWorld& w) { return bool(w.service().delete_school(kEditWeek)); },
       [](ServiceWorld& w, const std::string& context) {
         EXPECT_FALSE(listed(w, kEditWeek)) << context;
         EXPECT_FALSE(w.service().get_school(kEditWeek)) << context;
       }},
      {"delete_roster_version", [](ServiceWorld& w) { return bool(w.service().delete_roster_version(kEditWeek, 1)); },
       [](ServiceWorld& w, const std::string& context) {
         EXPECT_EQ(roster_text(*w.service().get_roster_at(kEditWeek, 1)), "none") << context;
         EXPECT_EQ(roster_text(*w.service().get_roster(kEditWeek)), "none") << context;
         EXPECT_TRUE(w.service().list_roster_summaries(kEditWeek)->empty()) << context;
       }},
      {"clear_saved_roster", [](ServiceWorld& w) { return bool(w.service().delete_roster(kEditWeek)); },
       [](ServiceWorld& w, const std::string& context) {
         EXPECT_EQ(roster_text(*w.service().get_roster(kEditWeek)), "none") << context;
         EXPECT_EQ(roster_text(*w.service().get_roster_at(kEditWeek, 1)), "none") << context;
         EXPECT_TRUE(w.service().list_roster_summaries(kEditWeek)->empty()) << context;
         EXPECT_TRUE(w.rosters().results(kEditWeek)->empty()) << context;
       }},
  };
  for (const Delete& d : deletes) {
    ServiceWorld world;
    edit_week_with_roster(world);
    world.power().flush_all();
    ASSERT_TRUE(d.write(world)) << d.name;
    world.power().cut_power();
    world.reopen();
    d.gone(world, d.name);
  }
}

}  // namespace
