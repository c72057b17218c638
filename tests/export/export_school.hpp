/*
 * Builds the school and hand-made roster shared by the export tests. ExportSchool extends
 * SchoolBuilder with helpers that add entities under exact names, each taking a fresh id from
 * next_id and checking the domain call with expect_ok. Sessions are appended to the public roster,
 * whose slots at() copies from the school's own time slots. english_labels supplies the 18 texts
 * in the labels' field order, which the other tests also use to find the folders and headings
 * written.
 */
#pragma once

// A school with exactly named entities and a roster built by hand, for the
// export tests: sessions are placed in the school's own time slots.

#include <optional>
#include <string>
#include <vector>

#include "application/exporter/export_labels.hpp"
#include "application/roster/roster_solution.hpp"
#include "quorvel_test/school_builder.hpp"

namespace quorvel_test {

using quorvel_application::exporter::ExportLabels;
using quorvel_application::roster::RosteredAssignment;
using quorvel_application::roster::RosteredComplementarySession;
using quorvel_application::roster::RosteredElectiveSession;
using quorvel_application::roster::RosteredElectiveSubjectSession;
using quorvel_application::roster::RosteredOnCallSession;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_domain::SubjectColor;

// Texts of an English-speaking interface; folders and headings distinct.
inline ExportLabels english_labels() {
  // The order is positional: the seven days, the four headings, the three folders, then the
  // on-call, break and two options texts.
  return ExportLabels{
      "Monday",   "Tuesday",         "Wednesday",         "Thursday",       "Friday",       "Saturday",
      "Sunday",   "Class timetable", "Teacher timetable", "Room timetable", "On-call duty", "Classes",
      "Teachers", "Rooms",           "On call",           "Break",          "1 option",     "{count} options"};
}

class ExportSchool : public SchoolBuilder {
 public:
  RosterSolution roster;

  // The school name becomes the start of every export folder name the tests check.
  ExportSchool() { school.rename("Institut Nord"); }

  Uuid named_subject(const std::string& name, const std::string& hex) {
    // Every helper takes its id from next_id, so entities added through different helpers never
    // share one.
    const Uuid id = next_id();
    expect_ok(school.add_subject(id, name));
    expect_ok(school.modify_subject_color(id, SubjectColor::parse(hex).value()));
    return id;
  }
  Uuid named_teacher(const std::string& full_name) {
    const Uuid id = next_id();
    // The counter gives each teacher a distinct code, C1, C2 and so on, so only the full name
    // needs to be chosen by the test.
    expect_ok(school.add_teacher(id, "C" + std::to_string(++cards_), full_name));
    return id;
  }
  Uuid named_room(const std::string& name) {
    const Uuid id = next_id();
    expect_ok(school.add_room(id, name, 30, {}));
    return id;
  }
  Uuid named_group(const std::string& name) {
    const Uuid id = next_id();
    expect_ok(school.add_class_group(id, name, 20));
    return id;
  }
  Uuid activity(const std::string& name, const std::string& code, const std::string& hex) {
    const Uuid id = next_id();
    school.add_complementary_activity(id, name);
    expect_ok(school.modify_complementary_activity_code(id, code));
    expect_ok(school.set_complementary_activity_color(id, SubjectColor::parse(hex).value()));
    return id;
  }
  // A block taking the listed subjects, stored as a snapshot could hold it.
  Uuid block(const std::string& name, const std::vector<Uuid>& subjects, const std::set<Uuid>& participants) {
    const Uuid id = next_id();
    std::vector<ElectiveSubjectAssignment> assignments;
    for (const auto& subject : subjects) assignments.push_back({subject, std::nullopt, std::nullopt});
    SchoolTestAccess::add_elective(school, ElectiveBlock{id, name, assignments, participants, 1, BlockPattern{}});
    return id;
  }

  // The bell slot as a roster carries it.
  RosteringSlot at(const Uuid& slot_id) const {
    // The slot must belong to the school's schedule; the roster holds copies of its fields rather
    // than the slot id.
    const TimeSlot* slot = school.schedule().find(slot_id);
    EXPECT_NE(slot, nullptr);
    return RosteringSlot{slot->day_of_week, slot->start_time, slot->end_time, slot->on_call_teachers_required,
                         slot->kind,        slot->turn_id};
  }

  void lesson(const Uuid& group, const Uuid& subject, const Uuid& teacher, const Uuid& room, const RosteringSlot& slot,
              std::optional<Uuid> co_teacher = std::nullopt) {
    // Sessions are appended in call order, and the co-teacher is left empty unless given.
    roster.assignments.push_back(RosteredAssignment{group, subject, teacher, co_teacher, room, slot});
  }
  void on_call(const RosteringSlot& slot, std::vector<Uuid> teachers) {
    roster.on_call_sessions.push_back(RosteredOnCallSession{slot, std::move(teachers)});
  }

 private:
  // Counts the teachers added so far, for their codes.
  int cards_ = 0;
};

}  // namespace quorvel_test
