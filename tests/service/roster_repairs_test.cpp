// Applying a suggested repair in one click: each kind through the editing
// methods, what it refuses, and amounts up to the largest a repair carries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "edit_week.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using namespace edit_week;
using quorvel_application::roster::RosterRepair;

// These bounds are the largest signed 32-bit value, one past it, and the largest unsigned 32-bit
// value, used to probe overflow in repair amounts.
constexpr std::uint32_t kLargestSigned = 2147483647;
constexpr std::uint32_t kFirstBeyondSigned = 2147483648U;
constexpr std::uint32_t kLargest = 4294967295U;

// A repair missing an identifier it needs, or naming one that is gone, is refused with this text.
const std::string kPredates = "invalid argument: this repair predates one-click apply";
// The repair's day and start text must match a slot of the school, otherwise it is refused with
// this text.
const std::string kNoSlot = "invalid argument: the repaired slot no longer exists";

// What the furnished school holds that the repairs change.
std::optional<std::int32_t> weekly_slots(const SchoolDetail& d, const Uuid& group, const Uuid& subject) {
  // Returns nullopt when the group or its requirement is absent, which is how the rows detect a
  // removed requirement.
  for (const auto& g : d.class_groups) {
    if (g.id != group) continue;
    for (const auto& r : g.weekly_subject_requirements) {
      if (r.subject_id == subject) return r.weekly_slots_required;
    }
  }
  return std::nullopt;
}
// Dereferences the find result unchecked, so the school must contain kElective.
std::int32_t block_slots(const SchoolDetail& d) {
  return std::find_if(d.electives.begin(), d.electives.end(), [](const auto& b) { return b.id == kElective; })
      ->weekly_slots_required;
}
// Nullopt means the activity itself is gone.
std::optional<std::int32_t> tutoring_hours(const SchoolDetail& d) {
  for (const auto& a : d.complementary_activities) {
    if (a.id == kTutoring) return a.weekly_hours;
  }
  return std::nullopt;
}
// Like block_slots, this assumes the bell schedule contains kMon9.
std::int32_t on_call_at_mon9(const SchoolDetail& d) {
  return std::find_if(d.bell_schedule.begin(), d.bell_schedule.end(), [](const auto& s) { return s.id == kMon9; })
      ->on_call_teachers_required;
}
// Sorted so the comparison ignores the order in which rooms were added.
std::vector<std::string> room_names(const SchoolDetail& d) {
  std::vector<std::string> names;
  for (const auto& room : d.rooms) names.push_back(room.name);
  std::sort(names.begin(), names.end());
  return names;
}
// The name must exist, because the result is dereferenced without a check.
const quorvel_application::dto::RoomDto& room_named(const SchoolDetail& d, const std::string& name) {
  return *std::find_if(d.rooms.begin(), d.rooms.end(), [&](const auto& room) { return room.name == name; });
}

// The label is always "1A Maths"; the group, subject and block identifiers alone decide what is
// changed.
RosterRepair drop(std::uint32_t count, std::optional<Uuid> group, std::optional<Uuid> subject,
                  std::optional<Uuid> block = std::nullopt) {
  return RosterRepair::DropSessions{"1A Maths", count, group, subject, block};
}
RosterRepair drop_maths(std::uint32_t count) { return drop(count, k1A, kMaths); }
// Names only the block, leaving the group and subject pair empty.
RosterRepair drop_from_block(std::uint32_t count) { return drop(count, std::nullopt, std::nullopt, kElective); }
RosterRepair raise_cap(std::uint32_t extra) { return RosterRepair::RaiseWeeklyCap{"Ana", extra}; }
// Day 0 with a shortfall that lowers Ana's daily minimum.
RosterRepair ease_minimum(std::uint32_t shortfall) { return RosterRepair::EaseDailyMinimum{"Ana", 0, shortfall}; }
// Day 0 at "09:00" is the kMon9 slot that on_call_at_mon9 reads.
RosterRepair cover_mon9(std::uint32_t missing) { return RosterRepair::AddOnCallCover{0, "09:00", missing}; }
RosterRepair complete_tutoring(std::uint32_t missing, std::optional<Uuid> activity = kTutoring) {
  return RosterRepair::CompleteActivity{"Tutoring", missing, activity};
}
// Per the rows, a count of 0 or one beyond the signed range still adds a single room.
RosterRepair add_rooms(std::uint32_t missing) { return RosterRepair::AddRooms{0, "08:00", missing}; }
// Defaults to R2, the room the school names "Lab".
RosterRepair widen_lab(std::uint32_t missing, std::optional<Uuid> room = kR2) {
  return RosterRepair::AddRoomCapacity{"Lab", missing, room};
}
// Day 0 at "09:00"; a start written differently does not match the slot.
RosterRepair unblock(std::optional<Uuid> teacher, std::string start = "09:00") {
  return RosterRepair::UnblockTeacherSlot{"Ana", 0, std::move(start), teacher};
}
// The day is a number here; day 4 matches no slot in the furnished school.
RosterRepair unpin(std::uint8_t day, std::string start, std::optional<Uuid> group, std::optional<Uuid> subject,
                   std::optional<Uuid> block = std::nullopt) {
  return RosterRepair::UnpinSlot{"1A Maths", day, std::move(start), group, subject, block};
}

using Prepare = std::function<void(const SchoolService&, const Uuid&)>;
using Check = std::function<void(const SchoolDetail&)>;

// Each row is one parametrized case: the repair, how many events it must record, and either a
// check of the answer or the refusal text.
struct RepairRow {
  std::string name;
  RosterRepair repair;
  // Events the repair records.
  std::uint64_t events = 1;
  // What the answer (the school after the last event) holds.
  Check check = nullptr;
  // The refusal, after the events already recorded.
  std::string refusal = {};
  // Changes made through the service before the repair.
  Prepare prepare = nullptr;
};

// gtest prints the parameter by its name instead of the bytes of the struct.
void PrintTo(const RepairRow& row, std::ostream* out) { *out << row.name; }

// Throws on failure so a broken preparation fails the case, instead of letting it go on from an
// unexpected school.
void must(const ServiceResult<SchoolDetail>& result) {
  if (!result) throw std::runtime_error(result.error().display());
}
// The elective block meets three times a week.
const Prepare kBlockOfThree = [](const SchoolService& s, const Uuid& id) {
  must(s.set_elective_block_weekly_slots(id, kElective, 3));
};
// Turns the daily minimum on at 3, giving the ease_minimum rows something to lower.
const Prepare kEnabledMinimumOfThree = [](const SchoolService& s, const Uuid& id) {
  RosteringObjectives objectives;
  objectives.min_daily_teaching_slots = {true, 3};
  must(s.set_rostering_objectives(id, objectives));
};

// Rebuilt on each call; INSTANTIATE_TEST_SUITE_P takes its values once.
std::vector<RepairRow> rows() {
  return {
      // ---- A teacher's avoided slot ----
      {"unblock_clears_the_avoidance", unblock(kAna), 1,
       [](const SchoolDetail& d) { EXPECT_TRUE(d.teacher_slot_avoidances.empty()); }},
      {"unblock_without_teacher_predates", unblock(std::nullopt), 0, nullptr, kPredates},
      // The start must be written as the school shows it.
      {"unblock_of_a_start_not_shown_so", unblock(kAna, "9:00"), 0, nullptr, kNoSlot},

      // ---- The weekly cap ----
      {"raise_cap_even_while_off", raise_cap(5), 1,
       [](const SchoolDetail& d) {
         // A cap of 25 raised by 5 gives 30, while the switch stays off as it was.
         EXPECT_EQ(d.rostering_objectives.max_weekly_in_school_slots.maximum, 30);
         EXPECT_FALSE(d.rostering_objectives.max_weekly_in_school_slots.enabled);
       }},
      {"raise_cap_by_the_largest_signed_saturates", raise_cap(kLargestSigned), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(d.rostering_objectives.max_weekly_in_school_slots.maximum, 2147483647); }},
      {"raise_cap_by_the_largest_saturates", raise_cap(kLargest), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(d.rostering_objectives.max_weekly_in_school_slots.maximum, 2147483647); }},

      // ---- The daily minimum ----
      {"ease_minimum_lowers_it", ease_minimum(2), 1,
       [](const SchoolDetail& d) {
         // 3 eased by 2 leaves a minimum of 1, still enabled.
         EXPECT_EQ(d.rostering_objectives.min_daily_teaching_slots, (MinDailyTeachingSetting{true, 1}));
       },
       "", kEnabledMinimumOfThree},
      {"ease_minimum_to_nothing_switches_it_off", ease_minimum(3), 1,
       [](const SchoolDetail& d) {
         // A shortfall equal to the minimum turns the setting off and keeps the stored value of 3
         // instead of 0.
         EXPECT_EQ(d.rostering_objectives.min_daily_teaching_slots, (MinDailyTeachingSetting{false, 3}));
       },
       "", kEnabledMinimumOfThree},
      {"ease_minimum_by_the_largest_signed", ease_minimum(kLargestSigned), 1,
       [](const SchoolDetail& d) {
         // An oversized shortfall also just turns the setting off, leaving 3 rather than producing
         // a wrapped or negative value.
         EXPECT_EQ(d.rostering_objectives.min_daily_teaching_slots, (MinDailyTeachingSetting{false, 3}));
       },
       "", kEnabledMinimumOfThree},
      {"ease_minimum_by_the_largest", ease_minimum(kLargest), 1,
       [](const SchoolDetail& d) {
         EXPECT_EQ(d.rostering_objectives.min_daily_teaching_slots, (MinDailyTeachingSetting{false, 3}));
       },
       "", kEnabledMinimumOfThree},

      // ---- Sessions of a requirement or a block ----
      {"drop_fewer_than_required", drop_maths(1), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(weekly_slots(d, k1A, kMaths), 1); }},
      {"drop_all_removes_the_requirement", drop_maths(2), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(weekly_slots(d, k1A, kMaths), std::nullopt); }},
      {"drop_the_largest_signed", drop_maths(kLargestSigned), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(weekly_slots(d, k1A, kMaths), std::nullopt); }},
      {"drop_the_first_beyond_signed", drop_maths(kFirstBeyondSigned), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(weekly_slots(d, k1A, kMaths), std::nullopt); }},
      {"drop_the_largest", drop_maths(kLargest), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(weekly_slots(d, k1A, kMaths), std::nullopt); }},
      {"drop_with_every_identifier_acts_on_the_requirement", drop(1, k1A, kMaths, kElective), 1,
       [](const SchoolDetail& d) {
         // With both the pair and a block given, only the requirement loses a session, going from
         // 2 to 1, and the block is expected at 1.
         EXPECT_EQ(weekly_slots(d, k1A, kMaths), 1);
         EXPECT_EQ(block_slots(d), 1);
       }},
      {"drop_from_a_block", drop_from_block(1), 1, [](const SchoolDetail& d) { EXPECT_EQ(block_slots(d), 2); }, "",
       kBlockOfThree},
      {"drop_more_than_a_block_has_keeps_one", drop_from_block(5), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(block_slots(d), 1); }, "", kBlockOfThree},
      {"drop_the_largest_from_a_block_keeps_one", drop_from_block(kLargest), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(block_slots(d), 1); }, "", kBlockOfThree},
      {"drop_for_a_subject_not_required", drop(1, k1B, kMaths), 0, nullptr, kPredates},
      {"drop_for_a_class_group_gone", drop(1, CountingIds::nth(500), kMaths), 0, nullptr, kPredates},
      {"drop_for_a_block_gone", drop(1, std::nullopt, std::nullopt, CountingIds::nth(500)), 0, nullptr, kPredates},
      {"drop_with_half_an_identifier_pair", drop(1, k1A, std::nullopt), 0, nullptr, kPredates},

      // ---- On-call cover: the slot asks for fewer ----
      {"cover_lowers_the_requirement", cover_mon9(1), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(on_call_at_mon9(d), 1); }},
      {"cover_more_than_required_leaves_none", cover_mon9(5), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(on_call_at_mon9(d), 0); }},
      {"cover_the_largest", cover_mon9(kLargest), 1, [](const SchoolDetail& d) { EXPECT_EQ(on_call_at_mon9(d), 0); }},
      {"cover_of_a_slot_gone", RosterRepair::AddOnCallCover{1, "09:00", 1}, 0, nullptr, kNoSlot},

      // ---- A complementary activity's hours ----
      {"complete_lowers_the_hours", complete_tutoring(1), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(tutoring_hours(d), 1); }},
      {"complete_all_removes_the_activity", complete_tutoring(2), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(tutoring_hours(d), std::nullopt); }},
      {"complete_the_largest_signed", complete_tutoring(kLargestSigned), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(tutoring_hours(d), std::nullopt); }},
      {"complete_the_largest", complete_tutoring(kLargest), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(tutoring_hours(d), std::nullopt); }},
      {"complete_without_activity_predates", complete_tutoring(1, std::nullopt), 0, nullptr, kPredates},
      {"complete_an_activity_gone", complete_tutoring(1, CountingIds::nth(500)), 0, nullptr, kPredates},

      // ---- Rooms ----
      {"add_rooms_named_after_the_taken_ones", add_rooms(2), 2,
       [](const SchoolDetail& d) {
         // Two rooms are added and each skips a taken name: "Aula extra" and "Aula extra 2" exist,
         // so the new ones are 3 and 4, next to the four original rooms.
         EXPECT_EQ(room_names(d), (std::vector<std::string>{"Aula extra", "Aula extra 2", "Aula extra 3",
                                                            "Aula extra 4", "Lab", "R1", "R3", "Studio"}));
         // As large as the largest class group, for any subject.
         EXPECT_EQ(room_named(d, "Aula extra 4").capacity, 32);
         // The added room takes no subject list, so any subject may use it.
         EXPECT_TRUE(room_named(d, "Aula extra 4").subject_ids.empty());
       },
       "",
       [](const SchoolService& s, const Uuid& id) {
         // Both the base name and its "2" form are taken before the repair runs.
         must(s.add_room(id, "Aula extra 2", 10, {}));
         must(s.add_room(id, "Aula extra", 10, {}));
       }},
      {"add_rooms_adds_one_for_none_missing", add_rooms(0), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(room_named(d, "Aula extra").capacity, 32); }},
      {"add_rooms_adds_one_for_the_first_beyond_signed", add_rooms(kFirstBeyondSigned), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(d.rooms.size(), 5u); }},
      {"add_rooms_adds_one_for_the_largest", add_rooms(kLargest), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(d.rooms.size(), 5u); }},
      {"add_rooms_without_class_groups_seats_thirty", add_rooms(1), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(room_named(d, "Aula extra").capacity, 30); }, "",
       [](const SchoolService& s, const Uuid& id) {
         // With no class groups left, an added room gets 30 seats.
         must(s.remove_class_group(id, k1A));
         must(s.remove_class_group(id, k1B));
       }},
      // Names are told apart exactly, the school's rule folds case: the
      // second room is refused and the first stays.
      {"add_rooms_keeps_the_rooms_before_a_refusal", add_rooms(2), 1,
       [](const SchoolDetail& d) { EXPECT_EQ(room_named(d, "Aula extra 2").capacity, 32); },
       "DUPLICATED_ROOM_NAME: room name already in use",
       [](const SchoolService& s, const Uuid& id) {
         // "aula extra 3" differs from "Aula extra 3" only by case. The repair chooses "Aula extra
         // 2", which succeeds, then "Aula extra 3", which the school refuses; that makes one
         // event.
         must(s.add_room(id, "Aula extra", 10, {}));
         must(s.add_room(id, "aula extra 3", 10, {}));
       }},
      {"widen_adds_a_room_like_it", widen_lab(1), 1,
       [](const SchoolDetail& d) {
         // The copy of Lab keeps its 20 seats and Physics-only use, and takes the next free
         // numbered name.
         const auto& copy = room_named(d, "Lab 2");
         EXPECT_EQ(copy.capacity, 20);
         EXPECT_EQ(copy.subject_ids, std::vector<Uuid>{kPhysics});
       }},
      {"widen_by_the_largest_adds_one", widen_lab(kLargest), 1,
       [](const SchoolDetail& d) {
         // Even the largest amount adds only one copy of Lab.
         EXPECT_EQ(room_names(d), (std::vector<std::string>{"Lab", "Lab 2", "R1", "R3", "Studio"}));
       }},
      {"widen_without_room_predates", widen_lab(1, std::nullopt), 0, nullptr, kPredates},
      {"widen_a_room_gone", widen_lab(1, CountingIds::nth(500)), 0, nullptr, kPredates},

      // ---- Pins ----
      {"unpin_a_lesson", unpin(0, "08:00", k1A, kMaths), 1,
       [](const SchoolDetail& d) { EXPECT_TRUE(d.roster_pins.empty()); }},
      {"unpin_a_block_slot", unpin(0, "09:00", std::nullopt, std::nullopt, kElective), 1,
       [](const SchoolDetail& d) { EXPECT_TRUE(d.roster_pins.empty()); }, "",
       [](const SchoolService& s, const Uuid& id) {
         // Clearing pins first leaves the block's slot as the only pin for the repair to remove.
         must(s.clear_roster_pins(id));
         must(s.pin_roster_slot(id, RosterPin::elective_block_slot(kElective, kMon9)));
       }},
      {"unpin_without_identifiers_predates", unpin(0, "08:00", std::nullopt, kMaths), 0, nullptr, kPredates},
      // The slot is looked for first.
      {"unpin_of_a_slot_gone", unpin(4, "08:00", std::nullopt, std::nullopt), 0, nullptr, kNoSlot},
  };
}

// One fixture runs every row of rows().
class RosterRepairs : public ServiceFixture, public ::testing::WithParamInterface<RepairRow> {};

// Each row checks the event count, then either the refusal or the answered school.
TEST_P(RosterRepairs, ChangeTheSchoolThroughTheEditingMethods) {
  const RepairRow& row = GetParam();
  const Uuid id = store(furnished_school());
  // The preparation runs before the version is read, so its own events are not counted as the
  // repair's.
  if (row.prepare) row.prepare(service(), id);
  const std::uint64_t before = version_of(id);
  // Snapshot of every stored file, compared only when a refused repair recorded nothing.
  const std::string stored = stored_files();

  const auto applied = service().apply_roster_repair(id, row.repair);
  // Holds for refusals too: events recorded before a refusal stay and are counted.
  EXPECT_EQ(version_of(id), before + row.events);
  if (!row.refusal.empty()) {
    EXPECT_EQ(failure(applied), row.refusal);
    // A partly applied repair changes files, so byte equality is checked only when nothing was
    // recorded.
    if (row.events == 0) {
      EXPECT_EQ(stored_files(), stored);
    }
    // After a refusal the check reads the stored school, because there is no answer to inspect.
    if (row.check) row.check(ok(service().get_school(id)));
    return;
  }
  // The answer goes through replays, and the checks run on the detail it returns.
  const SchoolDetail answered = replays(id, ok(applied));
  if (row.check) row.check(answered);
}

// gtest test names allow only letters, digits and underscores, which is why every row name uses
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, RosterRepairs, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<RepairRow>& param) { return param.param.name; });

class RepairApplication : public ServiceFixture {};

// An unknown school is reported as a persistence error even before the repair is looked at.
TEST_F(RepairApplication, OfASchoolNotStoredIsAPersistenceError) {
  EXPECT_EQ(failure(service().apply_roster_repair(CountingIds::nth(999), raise_cap(1))),
            "persistence: school not found");
}

// Three missing rooms give three events, and the answer is the school after the last of them.
TEST_F(RepairApplication, AddingRoomsRecordsOneEventPerRoomAndAnswersTheLast) {
  const Uuid id = store(furnished_school());
  const SchoolDetail answered = replays(id, ok(service().apply_roster_repair(id, add_rooms(3))));
  // The history lists the newest event first, so row 2 holds the first added name, "Aula extra".
  const auto rows = ok(service().list_history(id, std::nullopt, std::nullopt));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].detail["name"], "Aula extra");
  EXPECT_EQ(rows[1].detail["name"], "Aula extra 2");
  EXPECT_EQ(rows[0].detail["name"], "Aula extra 3");
  // The four original rooms plus the three added ones make 7.
  EXPECT_EQ(answered.rooms.size(), 7u);
}

}  // namespace
}  // namespace quorvel_service_test
