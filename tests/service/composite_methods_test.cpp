// The methods that run several school commands for one request record one
// event when every step succeeds and nothing at all when one is refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edit_week.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using namespace edit_week;
using quorvel_application::dto::TimeSlotDto;

// Stores a furnished school and then snapshots every stored file; refused calls are checked
// against that snapshot.
class CompositeMethods : public ServiceFixture {
 protected:
  // Members are initialised in declaration order, and id comes before stored, so the snapshot
  // already includes the stored school.
  CompositeMethods() : id(store(furnished_school())), stored(stored_files()) {}

  // A refused call left the school and every file as they were.
  void expect_nothing_recorded() {
    // Version 0 means no event has been added since the school was stored.
    EXPECT_EQ(version_of(id), 0u);
    EXPECT_EQ(stored_files(), stored);
  }
  // The event the one successful call recorded, as the log lists it.
  nlohmann::json only_event() {
    const auto rows = ok(service().list_history(id, std::nullopt, std::nullopt));
    EXPECT_EQ(rows.size(), 1u);
    // Returns a null value when the log is empty, so nothing indexes rows.front() on an empty
    // vector.
    return rows.empty() ? nlohmann::json() : rows.front().detail;
  }
  static std::vector<TimeSlotDto> slots_on(const SchoolDetail& detail, DayOfWeek day) {
    std::vector<TimeSlotDto> slots;
    std::copy_if(detail.bell_schedule.begin(), detail.bell_schedule.end(), std::back_inserter(slots),
                 [&](const TimeSlotDto& slot) { return slot.day_of_week == day; });
    return slots;
  }

  const Uuid id;
  const std::string stored;
};

TEST_F(CompositeMethods, ASubjectWhoseDetailIsRefusedIsNotCreated) {
  // Reusing an existing code forces the duplicate-code refusal.
  const std::string taken_code = ok(service().get_school(id)).subjects.front().code;
  EXPECT_EQ(failure(service().create_subject(id, "Química", taken_code, std::nullopt, std::nullopt)),
            "DUPLICATED_SUBJECT_CODE: another subject already has that code");
  expect_nothing_recorded();
  // The counter has not handed out this id, so no department has it.
  EXPECT_EQ(failure(service().create_subject(id, "Química", std::nullopt, std::nullopt, CountingIds::nth(500))),
            "DEPARTMENT_NOT_FOUND: department does not exist");
  expect_nothing_recorded();
  // Still three subjects: neither refused call created one.
  EXPECT_EQ(ok(service().get_school(id)).subjects.size(), 3u);
}

TEST_F(CompositeMethods, ABlankSubjectCodeIsNoCodeAndTheSubjectKeepsItsDefault) {
  // A code made only of whitespace counts as no code. The subject gets a non-empty default, and
  // the event records null.
  const SchoolDetail created =
      replays(id, ok(service().create_subject(id, "Química", std::string(" \t "), std::nullopt, std::nullopt)));
  const auto subject = std::find_if(created.subjects.begin(), created.subjects.end(),
                                    [](const auto& s) { return s.id == CountingIds::nth(1); });
  ASSERT_NE(subject, created.subjects.end());
  EXPECT_FALSE(subject->code.empty());
  EXPECT_EQ(subject->department_id, std::nullopt);
  const nlohmann::json event = only_event();
  EXPECT_TRUE(event["code"].is_null());
  EXPECT_TRUE(event["color"].is_null());
  EXPECT_TRUE(event["department_id"].is_null());
}

TEST_F(CompositeMethods, AnActivityWhoseHoursAreRefusedIsNotCreated) {
  EXPECT_EQ(failure(service().create_complementary_activity(id, "Biblioteca", std::nullopt, std::string("#00aa00"), 0,
                                                            true, {}, false, false)),
            "INVALID_COMPLEMENTARY_WEEKLY_HOURS: weekly hours must be greater than zero");
  expect_nothing_recorded();
  EXPECT_EQ(ok(service().get_school(id)).complementary_activities.size(), 1u);
}

TEST_F(CompositeMethods, AnActivityForAllTeachersIgnoresItsListButRecordsIt) {
  // When all teachers are set to true, the activity's participants become All, yet the event keeps
  // the {kBen} list it was given.
  const SchoolDetail created =
      replays(id, ok(service().create_complementary_activity(id, "Biblioteca", std::nullopt, std::nullopt, 2, true,
                                                             {kBen}, false, false)));
  const auto activity = std::find_if(created.complementary_activities.begin(), created.complementary_activities.end(),
                                     [](const auto& a) { return a.id == CountingIds::nth(1); });
  ASSERT_NE(activity, created.complementary_activities.end());
  EXPECT_TRUE(activity->participants.holds<quorvel_application::dto::participants::All>());
  const nlohmann::json event = only_event();
  EXPECT_EQ(event["all_teachers"], true);
  EXPECT_EQ(event["teacher_ids"], nlohmann::json({kBen.to_string()}));
}

TEST_F(CompositeMethods, PinsArePinnedAllOrNone) {
  // The first two pins are valid and the third is refused, so none of them is recorded.
  const std::vector<RosterPin> pins = {RosterPin::session(k1A, kMaths, kTue8),
                                       RosterPin::elective_block_slot(kElective, kMon9),
                                       // 1B may not have lessons on Tuesday at 08:00.
                                       RosterPin::session(k1B, kPhysics, kTue8)};
  EXPECT_EQ(failure(service().pin_roster_slots(id, pins)),
            "ROSTER_PIN_SLOT_UNAVAILABLE: the slot is not a class slot available to every group involved");
  expect_nothing_recorded();
  // One pin remains, the one the furnished school already had.
  EXPECT_EQ(ok(service().get_school(id)).roster_pins.size(), 1u);
}

TEST_F(CompositeMethods, PinningWhatIsPinnedAndUnpinningWhatIsNotStillRecordOneEventEach) {
  const RosterPin pinned = RosterPin::session(k1A, kMaths, kMon8);
  const RosterPin not_pinned = RosterPin::session(k1A, kPhysics, kMon9);
  // The furnished school already holds this pin. Pinning it again, unpinning an absent pin, or
  // unpinning a duplicate pair each still records one event, for three in all.
  EXPECT_EQ(replays(id, ok(service().pin_roster_slot(id, pinned))).roster_pins, std::vector<RosterPin>{pinned});
  EXPECT_EQ(replays(id, ok(service().unpin_roster_slot(id, not_pinned))).roster_pins, std::vector<RosterPin>{pinned});
  EXPECT_EQ(replays(id, ok(service().unpin_roster_slots(id, {not_pinned, not_pinned}))).roster_pins,
            std::vector<RosterPin>{pinned});
  EXPECT_EQ(version_of(id), 3u);
}

TEST_F(CompositeMethods, SlotsAreAddedToEveryDayWhereTheyFitAndTheEventSaysWhich) {
  // Monday 08:00 is taken; a slot that ends when another starts fits.
  const SchoolDetail added =
      replays(id, ok(service().add_time_slot_to_days(
                      id, {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday, DayOfWeek::Wednesday}, "07:05",
                      "08:00", 0, SlotKind::Class)));
  EXPECT_EQ(slots_on(added, DayOfWeek::Monday).size(), 4u);
  EXPECT_EQ(slots_on(added, DayOfWeek::Wednesday).size(), 1u);
  nlohmann::json event = only_event();
  EXPECT_EQ(event["generated_ids"], nlohmann::json({CountingIds::nth(1).to_string(), CountingIds::nth(2).to_string(),
                                                    CountingIds::nth(3).to_string()}));

  // 8:30 to 9:30 overlaps Monday's slots and fits no day, yet it is still recorded, with an empty
  // id list.
  const SchoolDetail overlapping =
      replays(id, ok(service().add_time_slot_to_days(id, {DayOfWeek::Monday}, "8:30", "9:30", 0, SlotKind::Class)));
  EXPECT_EQ(overlapping.bell_schedule.size(), added.bell_schedule.size());
  // An empty day list changes nothing either, and it is also recorded.
  const SchoolDetail none =
      replays(id, ok(service().add_time_slot_to_days(id, {}, "8:30", "9:30", 0, SlotKind::Class)));
  EXPECT_EQ(none.bell_schedule.size(), added.bell_schedule.size());
  const auto rows = ok(service().list_history(id, std::nullopt, std::nullopt));
  ASSERT_EQ(rows.size(), 3u);
  // Newest first: rows[0] and rows[1] are the two calls that added nothing.
  EXPECT_EQ(rows[0].detail["generated_ids"], nlohmann::json::array());
  EXPECT_EQ(rows[1].detail["generated_ids"], nlohmann::json::array());
}

TEST_F(CompositeMethods, ASlotTheDomainRefusesIsAddedToNoDay) {
  // Equal start and end times, or a negative on-call count, are refused before any day is touched.
  EXPECT_EQ(failure(service().add_time_slot_to_days(id, {DayOfWeek::Friday}, "9:00", "9:00", 0, SlotKind::Class)),
            "INVALID_TIME_SLOT_RANGE: end must be after start");
  EXPECT_EQ(failure(service().add_time_slot_to_days(id, {DayOfWeek::Friday}, "9:00", "10:00", -1, SlotKind::Class)),
            "INVALID_ON_CALL_COUNT: on-call teacher count must be zero or positive");
  // The times read; whether they make a slot is the school's to say.
  EXPECT_EQ(failure(service().add_time_slot(id, DayOfWeek::Friday, "9:00", "09:00", 0, SlotKind::Class)),
            "INVALID_TIME_SLOT_RANGE: end must be after start");
  // None of the three refusals recorded anything or changed a file.
  expect_nothing_recorded();
  // The single slot's identifier was drawn before the load; the bulk form
  // draws only for the slots it makes.
  EXPECT_EQ(ids().drawn(), 1u);
}

TEST_F(CompositeMethods, CopyingADayReplacesTheTargetsSlotsWithCopiesWithoutTurn) {
  // Tuesday loses its old slot and gets three copies without a turn, while Monday's copy onto
  // itself is skipped; only Tuesday's copies generate ids.
  const SchoolDetail copied =
      replays(id, ok(service().copy_day_time_slots(id, DayOfWeek::Monday, {DayOfWeek::Tuesday, DayOfWeek::Monday})));
  const auto tuesday = slots_on(copied, DayOfWeek::Tuesday);
  ASSERT_EQ(tuesday.size(), 3u);
  for (const TimeSlotDto& slot : tuesday) EXPECT_EQ(slot.turn_id, std::nullopt);
  // The old Tuesday slot went as removing it would take it: with 1B's block.
  EXPECT_TRUE(std::none_of(copied.bell_schedule.begin(), copied.bell_schedule.end(),
                           [](const TimeSlotDto& slot) { return slot.id == kTue8; }));
  EXPECT_TRUE(copied.class_group_slot_blocks.empty());
  EXPECT_EQ(only_event()["generated_ids"].size(), 3u);
}

TEST_F(CompositeMethods, CopyingADayOntoItselfChangesNothingButIsRecorded) {
  const SchoolDetail before = ok(service().get_school(id));
  const SchoolDetail copied =
      replays(id, ok(service().copy_day_time_slots(id, DayOfWeek::Monday, {DayOfWeek::Monday})));
  // compact is compared on both sides so that copying a day onto itself counts as no change to the
  // school.
  EXPECT_EQ(compact(copied), compact(before));
  // The call is recorded even though no id was generated.
  EXPECT_EQ(only_event()["generated_ids"], nlohmann::json::array());
}

}  // namespace
}  // namespace quorvel_service_test
