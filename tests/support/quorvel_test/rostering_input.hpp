#pragma once

// Rostering inputs written directly, for the checks, the model and the
// benchmarks: records with the identifiers a test chooses (the free
// functions), or a week whose identifiers are numbered in creation order
// (WeekBuilder), so lists copied from a school (which sorts by identifier)
// keep the order they were added.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "application/rostering/weekly_rostering_args.hpp"
#include "common/uuid.hpp"
#include "quorvel_test/ids.hpp"

namespace quorvel_test {

using quorvel_application::rostering::RosteringPin;
using quorvel_application::rostering::RosteringSlot;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::ComplementaryScheduling;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;

using namespace quorvel_application::rostering;  // the records under test
using quorvel_domain::school::SlotKind;

// ---- Records -------------------------------------------------------------------------

RosteringSlot class_slot(DayOfWeek day, TimeOfDay start, TimeOfDay end);
RosteringSlot break_slot(DayOfWeek day, TimeOfDay start, TimeOfDay end);

inline DayOfWeek day(int index) { return static_cast<DayOfWeek>(index); }

// Period p (0-based) of a day: 08:00 + p hours, 50 minutes long.
RosteringSlot period(DayOfWeek d, int p, SlotKind kind = SlotKind::Class);
// A break slot right after period p.
RosteringSlot break_after(DayOfWeek d, int p);
// `days` days of `periods` class periods each.
std::vector<RosteringSlot> week(int days, int periods);

RosteringWeeklySubjectRequirement requirement(Uuid subject, std::int32_t weekly, std::optional<Uuid> teacher = {},
                                              std::optional<Uuid> co_teacher = {},
                                              BlockPattern pattern = BlockPattern::spread());
RosteringClassGroup group(Uuid group_id, std::int32_t students,
                          std::vector<RosteringWeeklySubjectRequirement> requirements = {});
RosteringTeacher teacher(Uuid teacher_id, std::map<Uuid, std::int32_t> on_call = {});
RosteringRoom room(Uuid room_id, std::int32_t capacity, std::vector<Uuid> subjects = {});
RosteringElectiveBlock elective(Uuid block_id, std::int32_t weekly,
                                std::vector<RosteringElectiveSubjectAssignment> subjects, std::vector<Uuid> groups = {},
                                BlockPattern pattern = BlockPattern::spread());
RosteringSlot with_turn(RosteringSlot slot, Uuid turn, std::int32_t on_call);
RosteringTeacherSlotAvoidance avoid(Uuid teacher_id, RosteringSlot slot, TeacherSlotAvoidanceLevel level);

RosteringSimultaneousMember simultaneous(Uuid group_id, Uuid subject);
RosteringSimultaneousMember simultaneous_block(Uuid block_id);
RosteringFollowsMember follows(Uuid group_id, Uuid subject);
RosteringFollowsMember follows_block(Uuid block_id);

// ---- A week built step by step ---------------------------------------------------------

class WeekBuilder {
 public:
  WeeklyRosteringArgs args;

  WeekBuilder();

  Uuid next_id();

  // `count` class slots of an hour from 08:00, each starting when the one
  // before ends; with `break_after`, a 30-minute break slot follows that
  // many class slots.
  // Returns the day's class slots in time order.
  std::vector<RosteringSlot> add_day(DayOfWeek day, int count, std::optional<int> break_after = std::nullopt);
  RosteringSlot& add_slot(RosteringSlot slot);
  // `days` days from Monday as add_day makes them, the class slots in
  // `class_turn` with `in_lessons` teachers on call, the breaks in
  // `break_turn` with `at_breaks`. Returns each day's class slots.
  std::vector<std::vector<RosteringSlot>> add_school_days(int days, int periods, int break_after,
                                                          const Uuid& class_turn, std::int32_t in_lessons,
                                                          const Uuid& break_turn, std::int32_t at_breaks);

  Uuid add_teacher(std::string name = "Teacher");
  Uuid add_subject(std::string name = "Subject");
  Uuid add_room(std::int32_t capacity, std::vector<Uuid> subject_ids = {}, std::string name = "Room");
  Uuid add_class_group(std::int32_t students = 25, std::string name = "Group");
  Uuid add_turn();

  // A requirement of `subject` in `group`, taught by `teacher`.
  void require(const Uuid& group, const Uuid& subject, std::optional<Uuid> teacher, std::int32_t weekly,
               BlockPattern pattern = BlockPattern::spread(), std::optional<Uuid> co_teacher = std::nullopt);

  struct ElectiveSubject {
    Uuid subject_id;
    std::optional<Uuid> teacher_id;
    std::optional<Uuid> co_teacher_id = std::nullopt;
  };
  Uuid add_elective(std::vector<Uuid> class_groups, std::int32_t weekly, std::vector<ElectiveSubject> subjects,
                    BlockPattern pattern = BlockPattern::spread(), std::string name = "Elective");

  Uuid add_activity(std::int32_t weekly_hours, std::vector<Uuid> teachers, ComplementaryScheduling scheduling,
                    bool counts_as_teaching_load = true, std::string name = "Activity");

  void avoid(const Uuid& teacher, const RosteringSlot& slot, TeacherSlotAvoidanceLevel level);
  void block(const Uuid& group, const RosteringSlot& slot);
  void pin_session(const Uuid& group, const Uuid& subject, const RosteringSlot& slot);
  void pin_elective(const Uuid& block_id, const RosteringSlot& slot);

  // The requirement of `subject` in `group`, for members of groups.
  static quorvel_application::rostering::member::Requirement requirement(const Uuid& group, const Uuid& subject) {
    return {group, subject};
  }
  void add_simultaneous(std::vector<quorvel_application::rostering::RosteringSimultaneousMember> members);
  void add_follows(quorvel_application::rostering::RosteringFollowsMember before,
                   quorvel_application::rostering::RosteringFollowsMember after, bool allow_break);

 private:
  std::uint64_t next_ = 1;
};

// Every objective on, as the generated schools have them: compact days for
// teachers and groups, a balanced daily load, at least 2 lessons a teaching
// day and at most 25 occupied slots a week.
void switch_on_every_objective(WeeklyRosteringArgs& args);

// A school of `class_groups` groups (a multiple of ten works best) with a
// full week of requirements, rooms, electives, groups, duties, activities,
// avoidances, pins and every objective switched on: the model's size at
// school scale.
WeeklyRosteringArgs generated_school(int class_groups);

// An upper school of 56 class groups whose week is mostly elective blocks:
// about 200 blocks of two to four groups each, every option with its own
// teacher and, for sciences, arts and computing, its own room; about 780
// weekly sessions. With a keepable daily minimum (one lesson a day, the
// days a teacher has none in the timetable planted behind it Blocked) it
// has a complete timetable; asking two lessons of every teacher every day,
// as every objective switched on does, it has none.
enum class ElectiveSchoolMinimum { Keepable, TwoEveryDay };
WeeklyRosteringArgs generated_elective_school(ElectiveSchoolMinimum minimum = ElectiveSchoolMinimum::Keepable);

// A secondary school of 56 class groups (seven grades of four classes, each
// class a group and its bilingual half) with a complete timetable planted
// behind it: about 800 weekly sessions, about 190 elective blocks (about
// 130 join a class's two halves for one subject and teacher, about 40 join
// three to eight groups, about 20 offer two to four options, each with its
// own teacher), 1-5 weekly slots each; teachers with gaps in their
// availability, most of them working four or five days, and every objective
// switched on, the daily minimum of two included.
WeeklyRosteringArgs generated_secondary_school();

}  // namespace quorvel_test
