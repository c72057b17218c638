// Every write of the stores, through the service, stopped at each of its
// steps as a kill would, and also with the folder changes it had not
// flushed taken back as a power cut would: afterwards the list and every
// load agree and show the state before the write or the state after it
// (after it, whenever the write was acknowledged), and the next write works.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "edit_week_rosters.hpp"
#include "persistence/atomic_file.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
const Uuid kSchool = kEditWeek;

template <typename T>
bool ok(const T& result) {
  return bool(result);
}

// Everything a user can see: the schools (the edit week and the first
// identifiers the service draws) and the edit week's rosters.
struct Seen {
  std::string schools;
  SeenRosters rosters;
};

Seen seen(ServiceWorld& world, const std::string& context) {
  std::set<Uuid> ids{kSchool};
  for (std::uint64_t n = 1; n <= 4; ++n) ids.insert(CountingIdentifiers::nth(n));
  Seen now{seen_schools(world.service(), ids, context), seen_rosters(world.service(), kSchool, context)};
  expect_export_shows_saved_roster(world, kSchool, context);
  return now;
}

struct CutCase {
  std::string name;
  std::function<void(ServiceWorld&)> prepare;
  std::function<bool(ServiceWorld&)> write;
  // A write that must work afterwards, whichever state the cut left.
  std::function<bool(ServiceWorld&)> next;
  // Whether a user sees the write (the conversion of a school file does
  // not show: the school looks the same before and after).
  bool shows = true;
};

bool works_again(ServiceWorld& world) {
  const auto loaded = world.service().get_school(kSchool);
  if (!loaded) return ok(world.service().create_school("Another"));
  return ok(world.service().rename_school(kSchool, "Again")) && world.service().get_school(kSchool)->name == "Again";
}

bool solves_again(ServiceWorld& world) {
  if (!works_again(world)) return false;
  const auto head = world.events().load(kSchool);
  return head && ok(world.service().save_roster(kSchool, solved(head->version, 99))) &&
         ok(world.service().edit_roster(kSchool, head->version, kMoveMathsToR3));
}

const std::vector<CutCase>& cut_cases() {
  static const std::vector<CutCase> cases{
      {"create", store_edit_week, [](ServiceWorld& w) { return ok(w.service().create_school("New")); }, works_again},
      {"append", store_edit_week, [](ServiceWorld& w) { return ok(w.service().rename_school(kSchool, "Renamed")); },
       works_again},
      {"delete a school", edit_week_with_roster, [](ServiceWorld& w) { return ok(w.service().delete_school(kSchool)); },
       works_again},
      {"first access to a school kept as its school file only",
       [](ServiceWorld& w) {
         std::string text;
         edit_week::school().to_memento().serialize_pretty(text);
         if (!atomic_write(w.fault(), w.school_file(kSchool), text)) throw std::runtime_error("cannot write");
       },
       [](ServiceWorld& w) { return ok(w.service().get_school(kSchool)); }, works_again, false},
      {"save a roster for the saved roster's version", edit_week_with_roster,
       [](ServiceWorld& w) { return ok(w.service().save_roster(kSchool, solved(1, 20))); }, solves_again},
      {"save a roster for a new version", edit_week_with_roster,
       [](ServiceWorld& w) {
         return ok(w.service().rename_school(kSchool, "Edit week 2")) &&
                ok(w.service().save_roster(kSchool, solved(2, 30)));
       },
       solves_again},
      {"edit a roster", edit_week_with_roster,
       [](ServiceWorld& w) { return ok(w.service().edit_roster(kSchool, 1, kMoveMathsToR3)); }, solves_again},
      {"delete the saved roster's version", edit_week_with_roster,
       [](ServiceWorld& w) { return ok(w.service().delete_roster_version(kSchool, 1)); }, solves_again},
      {"clear the saved roster", edit_week_with_roster,
       [](ServiceWorld& w) { return ok(w.service().delete_roster(kSchool)); }, solves_again},
  };
  return cases;
}

class CutWrites : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CutWrites, LeaveTheStateBeforeOrAfterAndTheNextWriteWorks) {
  const CutCase& c = cut_cases()[GetParam()];
  // The write's steps, and what a user sees before and after it.
  ServiceWorld probe;
  c.prepare(probe);
  probe.reopen();
  const Seen before = seen(probe, c.name + ", before");
  probe.fault().reset();
  ASSERT_TRUE(c.write(probe)) << c.name;
  const std::vector<Call> steps = probe.fault().calls();
  probe.reopen();
  const Seen after = seen(probe, c.name + ", after");
  if (c.shows) {
    ASSERT_NE(before.schools + before.rosters.saved + before.rosters.versions,
              after.schools + after.rosters.saved + after.rosters.versions)
        << c.name;
  }

  for (bool power_cut : {false, true}) {
    for (std::size_t index = 0; index <= steps.size(); ++index) {
      for (bool partial : {false, true}) {
        const bool cut = index < steps.size();
        // A half-written file is a kill's mark; the power cut's is the
        // folder changes it takes back.
        if ((partial && (!cut || power_cut || steps[index].step != Step::Write)) || (!cut && !power_cut)) continue;
        const std::string context =
            c.name + (cut ? ", cut at " + step_name(steps[index].step) + " " +
                                path(steps[index].file).filename().string() + (partial ? " half-written" : "")
                          : std::string(", completed")) +
            (power_cut ? ", then the power cut" : "");
        ServiceWorld world;
        c.prepare(world);
        world.reopen();
        world.power().flush_all();
        world.fault().reset();
        if (cut) world.fault().cut_at(index, partial);
        const bool acknowledged = c.write(world);
        world.fault().reset();
        if (power_cut) world.power().cut_power();
        world.reopen();

        const Seen now = seen(world, context);
        EXPECT_TRUE(now.schools == before.schools || now.schools == after.schools)
            << context << "\nseen:\n" << now.schools << "\nbefore:\n" << before.schools << "\nafter:\n" << after.schools;
        EXPECT_TRUE(now.rosters.versions == before.rosters.versions || now.rosters.versions == after.rosters.versions)
            << context << "\nseen:\n" << now.rosters.versions << "\nbefore:\n" << before.rosters.versions
            << "\nafter:\n" << after.rosters.versions;
        EXPECT_TRUE(now.rosters.saved == before.rosters.saved || now.rosters.saved == after.rosters.saved)
            << context << "\nseen:\n" << now.rosters.saved;
        if (acknowledged) {
          EXPECT_EQ(now.schools, after.schools) << context << ": acknowledged";
          EXPECT_EQ(now.rosters, after.rosters) << context << ": acknowledged";
        }
        EXPECT_TRUE(c.next(world)) << context << ": the next write fails";
        world.reopen();
        seen(world, context + ", then the next write");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, CutWrites, ::testing::Range<std::size_t>(0, 9),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           std::string name;
                           for (char ch : cut_cases()[param.param].name)
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace
