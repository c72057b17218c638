// An edit of a roster version and a finishing solve of the same version,
// the solve landing before each lock the edit's stores take (the moments
// another writer can slip in): the edit is refused, or it lands on the
// roster it was worked out on, and the version stays whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit_week_rosters.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;

// The edit week at version 1 with a roster solved for it and never edited:
// a new solve of the version leaves the edit count where it was.
void edit_week_solved_once(ServiceWorld& world) {
  store_edit_week(world);
  if (!world.service().rename_school(kEditWeek, "Edit week 1")) throw std::runtime_error("cannot rename");
  if (!world.service().save_roster(kEditWeek, solved(1, 10))) throw std::runtime_error("cannot save");
}

TEST(EditRace, AnEditRacingANewSolveOfItsVersionIsRefusedOrLandsOnTheRosterItWasMadeOn) {
  const auto edit = [](ServiceWorld& world) { return world.service().edit_roster(kEditWeek, 1, kMoveMathsToR3); };
  ServiceWorld probe;
  edit_week_solved_once(probe);
  probe.fault().reset();
  ASSERT_TRUE(edit(probe));
  const std::vector<Call> steps = probe.fault().calls();

  int refused = 0;
  for (std::size_t index = 0; index < steps.size(); ++index) {
    if (steps[index].step != Step::LockFile) continue;
    const std::string context = "a new solve before lock " + std::to_string(index) + " " + steps[index].file;
    ServiceWorld world;
    edit_week_solved_once(world);
    world.fault().reset();
    world.fault().run_before(index, [&] {
      ServiceWorld solver(world.root());
      ASSERT_TRUE(solver.service().save_roster(kEditWeek, solved(1, 20))) << context;
    });
    auto edited = edit(world);
    world.fault().reset();
    world.reopen();

    // The new solve stands, and the version's head is what it rebuilds to.
    auto now = world.service().get_roster_at(kEditWeek, 1);
    ASSERT_TRUE(now && *now) << context;
    EXPECT_EQ((*now)->metadata.objective_value, 20.0) << context;
    EXPECT_EQ(roster_text(*world.rosters().load_version(kEditWeek, 1)), roster_text(*now))
        << context << ": the version's head and its rebuild disagree";
    auto listed = world.service().list_roster_summaries(kEditWeek);
    ASSERT_TRUE(listed && listed->size() == 1) << context;
    if (!edited) {
      ++refused;
      EXPECT_EQ(edited.error().display(), "persistence: roster version 1 was solved again while the edit was made")
          << context;
      EXPECT_EQ(listed->front().edit_count, 0U) << context;
    } else if (listed->front().edit_count == 1) {
      // Recorded on the new solve: it must have been worked out on it.
      EXPECT_EQ(roster_text(edited->solution), roster_text(*now)) << context << ": an edit of the old roster";
    }
  }
  // The solve landed between the edit's read and its append at least once.
  EXPECT_GT(refused, 0);
}

}  // namespace
