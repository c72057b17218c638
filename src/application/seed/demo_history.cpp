/*
 * Produces a demo change history and three stored roster results for a built school. Each event is
 * applied to a working copy made from the school's memento, then recorded with a time a given
 * number of minutes before now and the demo actor, so later events see the state earlier ones
 * made. Entities are taken by position from the school's lists, so the function first checks the
 * counts it needs and otherwise returns an empty history. The rosters carry fixed figures plus a
 * session count taken from the original school, not the working copy.
 */
#include "application/seed/demo_history.hpp"

#include <utility>

#include <fmt/format.h>

#include "application/rostering/count_sessions.hpp"
#include "application/rostering/rostering_args_from.hpp"
#include "application/seed/demo_identity.hpp"

namespace quorvel_application::seed {

namespace {

using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterRepair;
using quorvel_common::Uuid;
using quorvel_domain::SubjectColor;
using quorvel_domain::school::ClassGroup;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::events::MementoBox;

// The demo colours are valid by construction.
SubjectColor color(std::string_view hex) { return *SubjectColor::parse(hex); }

// One roster's numbers, gathered so demo_roster fills the metadata and the summary from the same
// values.
struct RosterFigures {
  std::uint64_t version;
  RosterCalculationStatus status;
  double objective_value;
  double elapsed_secs;
  double worst_objective;
  std::int64_t seconds_before_now;
  std::uint32_t sessions_placed;
};

DemoRoster demo_roster(const RosterFigures& figures, std::uint32_t sessions_total, const DateTime& now,
                       std::vector<RosterRepair> repairs) {
  DemoRoster roster;
  roster.version = figures.version;
  auto& metadata = roster.solution.metadata;
  metadata.status = figures.status;
  metadata.objective_value = figures.objective_value;
  // The best bound and the ideal objective are fixed at 0 for every demo roster.
  metadata.best_objective_bound = 0.0;
  metadata.elapsed_secs = figures.elapsed_secs;
  metadata.ideal_objective = 0.0;
  metadata.worst_objective = figures.worst_objective;
  roster.solution.version = figures.version;
  roster.solution.repairs = std::move(repairs);
  roster.summary = RosterResultSummary{figures.version,          metadata.status,
                                       metadata.objective_value, metadata.best_objective_bound,
                                       metadata.ideal_objective, metadata.worst_objective,
                                       metadata.elapsed_secs,    now.minus_seconds(figures.seconds_before_now),
                                       figures.sessions_placed,  sessions_total};
  return roster;
}

}  // namespace

void push_event(School& working, std::vector<DemoEvent>& events, const DateTime& now, std::int64_t minutes,
                SchoolEvent event) {
  (void)working.apply(event);
  // Minutes become seconds here: 8640 minutes puts the first event 518400 seconds, six days,
  // before now.
  events.push_back({std::move(event), now.minus_seconds(minutes * 60), std::string(kDemoActor)});
}

DemoHistory demo_history_and_rosters(const School& school, const DateTime& now) {
  const auto subjects = school.subjects();
  const auto teachers = school.teachers();
  const auto turns = school.turns();
  const auto class_groups = school.class_groups();
  std::vector<Uuid> class_slots;
  for (const auto* slot : school.schedule().time_slots()) {
    if (slot->kind == SlotKind::Class) class_slots.push_back(slot->id);
  }
  // Guards every index used below: subjects[2], teachers[1], turns[0], class_slots[2] and the
  // first group's second requirement.
  if (class_groups.empty() || teachers.size() < 2 || subjects.size() < 3 || turns.empty() || class_slots.size() < 3 ||
      class_groups.front()->weekly_subject_requirements.size() < 2) {
    return {};
  }
  const ClassGroup& first_group = *class_groups.front();
  const Uuid& first_subject = first_group.weekly_subject_requirements[0].subject_id;
  const Uuid& second_subject = first_group.weekly_subject_requirements[1].subject_id;

  DemoHistory history;
  // A copy, so the school passed in is never changed by the events.
  School working = School::from_memento(school.to_memento());
  auto push = [&](std::int64_t minutes, SchoolEvent event) {
    push_event(working, history.events, now, minutes, std::move(event));
  };
  using Event = SchoolEvent;
  push(8640, Event::SubjectColorChanged{subjects[0]->id, color("#b5532f")});
  push(8000, Event::TeacherTurnOnCallSet{teachers[0]->id, turns[0]->id, 2});
  push(7200, Event::ClassGroupSizeSet{first_group.id, 29});
  // What the restore below brings back: the school as the three changes
  // above left it, so that the first class group has 29 students again.
  MementoBox version_three(working.to_memento());
  push(7100, Event::ClassGroupSizeSet{first_group.id, 25});
  push(7000, Event::StateRestored{3, std::move(version_three)});
  // Three soft avoidances for the second teacher on the first three class slots, five minutes
  // apart.
  push(5760, Event::TeacherSlotAvoidanceSet{teachers[1]->id, class_slots[0], TeacherSlotAvoidanceLevel::Soft});
  push(5755, Event::TeacherSlotAvoidanceSet{teachers[1]->id, class_slots[1], TeacherSlotAvoidanceLevel::Soft});
  push(5750, Event::TeacherSlotAvoidanceSet{teachers[1]->id, class_slots[2], TeacherSlotAvoidanceLevel::Soft});
  push(2880, Event::SubjectColorChanged{subjects[1]->id, color("#3f8a5c")});
  push(2875, Event::SubjectColorChanged{subjects[2]->id, color("#8a5aa5")});
  push(1440, Event::RoomAdded{demo_id("demo:room:taller2"), "Taller 2", 30, {}});
  push(120,
       Event::FollowsGroupAdded{demo_id("demo:follows:continuidad"), fmt::format("Continuidad en {}", first_group.name),
                                FollowsMember::requirement(first_group.id, first_subject),
                                FollowsMember::requirement(first_group.id, second_subject), true});

  // Counted from the original school, so events applied to the working copy do not change it.
  const std::uint32_t sessions = rostering::count_sessions(rostering::rostering_args_from(school));
  const bool has_third_teacher = teachers.size() >= 3;
  // With only two teachers, the repairs name the first class group instead and carry no teacher
  // identifier.
  const std::string teacher_label = has_third_teacher ? teachers[2]->full_name : first_group.name;
  const std::optional<Uuid> teacher_id = has_third_teacher ? std::optional<Uuid>(teachers[2]->id) : std::nullopt;
  const std::vector<RosterRepair> repairs = {
      RosterRepair::DropSessions{fmt::format("{} · Refuerzo", first_group.name), 2, std::nullopt, std::nullopt,
                                 std::nullopt},
      RosterRepair::UnblockTeacherSlot{teacher_label, 0, "15:00", teacher_id},
      RosterRepair::EaseDailyMinimum{teacher_label, 2, 1},
  };
  // The last roster's version is the number of events pushed above, 12 here, while the other two
  // use fixed versions 3 and 8.
  const auto latest = static_cast<std::uint64_t>(history.events.size());
  history.rosters.push_back(
      demo_roster({3, RosterCalculationStatus::Optimal, 12.0, 63.0, 25.0, 432000, sessions}, sessions, now, {}));
  history.rosters.push_back(
      demo_roster({8, RosterCalculationStatus::Feasible, 40.0, 5.3, 81.0, 172800, sessions}, sessions, now, {}));
  history.rosters.push_back(demo_roster(
      {latest, RosterCalculationStatus::Incomplete, 18.0, 150.0, 37.0, 3600, sessions < 3 ? 0 : sessions - 3}, sessions,
      now, repairs));
  return history;
}

}  // namespace quorvel_application::seed
