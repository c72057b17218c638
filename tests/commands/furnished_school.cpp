/*
 * Builds one richly populated school by sending real commands through a CommandSession in a
 * temporary folder, then saves a two-lesson roster directly through the service. After every
 * change, the school JSON the command returns is scanned again into a map from labels such as
 * "teacher:Ana" or "slot:Monday 08:00" to ids, so later steps and tests can name entities by
 * label. The school is built once and shared. Each FurnishedFixture copies its data directory into
 * the fixture's own temp folder and opens a session on that copy. fresh_copy makes more
 * independent copies from the same source.
 */
#include "furnished_school.hpp"

#include <memory>
#include <stdexcept>

#include "application/roster/roster_solution.hpp"
#include "common/time.hpp"
#include "quorvel_test/temp_folder.hpp"

namespace quorvel_shell::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
namespace roster = quorvel_application::roster;

// A member of a simultaneous or follows group, naming one class group's subject.
json requirement(const std::string& group, const std::string& subject) {
  return {{"kind", "requirement"}, {"classGroupId", group}, {"subjectId", subject}};
}

// Only parses ids taken from the service's own answers.
Uuid uuid(const std::string& text) { return *Uuid::parse(text); }

// Every entity of the school under its label.
std::map<std::string, std::string> labels_of(const json& school) {
  // A label is a kind prefix plus a name, so a subject and a room with the same name do not
  // collide. Within one kind, a later entity with the same name overwrites the earlier one.
  std::map<std::string, std::string> ids;
  const auto add = [&](const char* list, const char* key, const std::string& prefix) {
    for (const json& entity : school.at(list)) ids[prefix + entity.at(key).get<std::string>()] = entity.at("id");
  };
  add("departments", "name", "department:");
  add("subjects", "name", "subject:");
  add("teachers", "fullName", "teacher:");
  add("rooms", "name", "room:");
  add("turns", "name", "turn:");
  add("classGroups", "name", "group:");
  add("electives", "name", "block:");
  add("simultaneousGroups", "name", "simultaneous:");
  add("followsGroups", "name", "follows:");
  add("complementaryActivities", "name", "activity:");
  // Slots have no name, so they are labelled by day and start text, for example "slot:Friday
  // 10:30".
  for (const json& slot : school.at("bellSchedule")) {
    ids["slot:" + slot.at("dayOfWeek").get<std::string>() + " " + slot.at("startTime").get<std::string>()] =
        slot.at("id");
  }
  return ids;
}

// A lesson of the saved roster in the school's Monday slot at `start`.
roster::RosteredAssignment lesson(const json& school, const FurnishedSchool& f, const std::string& group,
                                  const std::string& subject, const std::string& teacher, const std::string& room,
                                  const std::string& start) {
  roster::RosteredAssignment assignment;
  assignment.class_group_id = uuid(f.id("group:" + group));
  assignment.subject_id = uuid(f.id("subject:" + subject));
  assignment.teacher_id = uuid(f.id("teacher:" + teacher));
  assignment.room_id = uuid(f.id("room:" + room));
  // Fills the slot only from the bell-schedule entry whose id matches Monday at `start`. If none
  // matches, the slot keeps its default values.
  for (const json& slot : school.at("bellSchedule")) {
    if (slot.at("id") != f.id("slot:Monday " + start)) continue;
    assignment.slot.day_of_week = quorvel_domain::school::DayOfWeek::Monday;
    // Reads "HH:MM" by fixed positions: for "10:30", substr(0,2) gives 10 and substr(3,2) gives
    // 30.
    const auto hm = [](const std::string& text) {
      return TimeOfDay::hm(static_cast<std::uint8_t>(std::stoi(text.substr(0, 2))),
                           static_cast<std::uint8_t>(std::stoi(text.substr(3, 2))));
    };
    assignment.slot.start = hm(slot.at("startTime"));
    assignment.slot.end = hm(slot.at("endTime"));
    // Set only when the slot has a turn. Here every slot has one, because build assigns all slots
    // to Morning before saving the roster.
    if (!slot.at("turnId").is_null()) assignment.slot.turn_id = uuid(slot.at("turnId"));
  }
  return assignment;
}

FurnishedSchool build(const fs::path& data_dir) {
  // The session is local, but everything it writes stays on disk under data_dir after build
  // returns, and that data is what fixtures copy.
  const CommandSession session(data_dir);
  FurnishedSchool f;
  f.data_dir = data_dir;
  f.school = session.new_school("IES Furnished");
  json school;
  // Adds schoolId to each call, takes the full school JSON as the answer, and fails loudly on
  // null. It then rebuilds the labels, so the next step's f.id calls can see entities created just
  // before.
  const auto change = [&](const std::string& command, json arguments) {
    arguments["schoolId"] = f.school;
    school = session.ok(command, arguments);
    if (school.is_null()) throw std::runtime_error("furnishing failed at " + command);
    f.ids = labels_of(school);
  };
  const std::vector<std::string> week = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};

  change("add_turn", {{"name", "Morning"}});
  change("add_turn", {{"name", "Afternoon"}});
  change("add_department", {{"name", "Sciences"}});
  change("add_department", {{"name", "Arts"}});
  change("create_subject",
         {{"name", "Maths"}, {"code", "MAT"}, {"color", "#2f4ea8"}, {"departmentId", f.id("department:Sciences")}});
  change("create_subject", {{"name", "Physics"}, {"code", "PHY"}, {"departmentId", f.id("department:Sciences")}});
  change("create_subject", {{"name", "Music"}, {"code", "MUS"}});
  change("create_subject", {{"name", "Art"}, {"code", "ART"}});
  for (const auto& [card, name] :
       {std::pair{"11111111A", "Ana"}, {"22222222B", "Ben"}, {"33333333C", "Carla"}, {"44444444D", "Dario"}}) {
    change("add_teacher", {{"idCard", card}, {"fullName", name}});
  }
  change("set_teacher_department", {{"teacherId", f.id("teacher:Ana")}, {"departmentId", f.id("department:Sciences")}});
  change("add_room", {{"name", "Room 1"}, {"capacity", 30}, {"subjectIds", json::array()}});
  change("add_room", {{"name", "Room 2"}, {"capacity", 30}, {"subjectIds", json::array()}});
  change("add_room", {{"name", "Lab"}, {"capacity", 20}, {"subjectIds", {f.id("subject:Physics")}}});
  // Four slots on each of five days make 20 slots. Only the 10:00 break needs one on-call teacher.
  for (const auto& [start, end, kind, on_call] : {std::tuple{"08:00", "08:55", "Class", 0},
                                                  {"09:00", "09:55", "Class", 0},
                                                  {"10:00", "10:30", "Break", 1},
                                                  {"10:30", "11:25", "Class", 0}}) {
    change(
        "add_time_slot_to_days",
        {{"days", week}, {"startTime", start}, {"endTime", end}, {"onCallTeachersRequired", on_call}, {"kind", kind}});
  }
  // At this point every "slot:" label is a bell-schedule slot, so all 20 are gathered into the
  // Morning turn.
  json morning = json::array();
  for (const auto& [label, slot] : f.ids) {
    if (label.starts_with("slot:")) morning.push_back(slot);
  }
  change("set_time_slots_turn", {{"timeSlotIds", morning}, {"turnId", f.id("turn:Morning")}});
  change("set_teacher_turn_on_call",
         {{"teacherId", f.id("teacher:Carla")}, {"turnId", f.id("turn:Morning")}, {"count", 1}});
  for (const char* group : {"1A", "1B", "2A"}) change("add_class_group", {{"name", group}, {"numberOfStudents", 20}});
  // 1A and 1B each need 3 Maths and 2 Physics lessons a week. 2A gets no requirement and is used
  // only for the blocked slot below.
  for (const char* group : {"1A", "1B"}) {
    change("assign_weekly_subject_requirement", {{"classGroupId", f.id(std::string("group:") + group)},
                                                 {"subjectId", f.id("subject:Maths")},
                                                 {"weeklySlots", 3}});
    change("assign_weekly_subject_requirement", {{"classGroupId", f.id(std::string("group:") + group)},
                                                 {"subjectId", f.id("subject:Physics")},
                                                 {"weeklySlots", 2}});
  }
  change(
      "assign_teacher_to_class_group",
      {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Maths")}, {"teacherId", f.id("teacher:Ana")}});
  change(
      "assign_teacher_to_class_group",
      {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Physics")}, {"teacherId", f.id("teacher:Ben")}});
  change("assign_co_teacher_to_class_group", {{"classGroupId", f.id("group:1A")},
                                              {"subjectId", f.id("subject:Maths")},
                                              {"coTeacherId", f.id("teacher:Dario")}});
  change("add_elective_block", {{"name", "Options"},
                                {"subjectAssignments",
                                 {{{"subjectId", f.id("subject:Music")}, {"teacherId", f.id("teacher:Carla")}},
                                  {{"subjectId", f.id("subject:Art")}, {"teacherId", f.id("teacher:Dario")}}}},
                                {"participatingClassGroupIds", {f.id("group:1A"), f.id("group:1B")}},
                                {"weeklySlotsRequired", 2}});
  change("add_simultaneous_group", {{"name", "Physics together"},
                                    {"members",
                                     {requirement(f.id("group:1A"), f.id("subject:Physics")),
                                      requirement(f.id("group:1B"), f.id("subject:Physics"))}}});
  change("add_follows_group", {{"name", "Maths then Physics"},
                               {"before", requirement(f.id("group:1B"), f.id("subject:Maths"))},
                               {"after", requirement(f.id("group:1B"), f.id("subject:Physics"))},
                               {"allowBreak", false}});
  change("create_complementary_activity", {{"name", "Meeting"},
                                           {"code", "MEE"},
                                           {"color", "#8a6a1f"},
                                           {"weeklyHours", 1},
                                           {"allTeachers", true},
                                           {"teacherIds", json::array()},
                                           {"together", true},
                                           {"countsAsTeachingLoad", false}});
  change("set_teacher_slot_avoidance",
         {{"teacherId", f.id("teacher:Ben")}, {"timeSlotId", f.id("slot:Friday 10:30")}, {"level", "Soft"}});
  change("block_class_group_slot", {{"classGroupId", f.id("group:2A")}, {"timeSlotId", f.id("slot:Friday 10:30")}});
  // Pins 1B's Maths to Tuesday 08:00, a slot different from both saved lessons, which are on
  // Monday.
  change("pin_roster_slots", {{"pins",
                               {{{"kind", "session"},
                                 {"classGroupId", f.id("group:1B")},
                                 {"subjectId", f.id("subject:Maths")},
                                 {"timeSlotId", f.id("slot:Tuesday 08:00")}}}}});

  // A solve's result, saved as a solve would save it.
  roster::RosterSolution solved;
  // The solution is marked Feasible, and both lessons go to 1A on Monday, at 08:00 in Room 1 and
  // at 09:00 in the Lab.
  solved.metadata.status = roster::RosterCalculationStatus::Feasible;
  solved.assignments.push_back(lesson(school, f, "1A", "Maths", "Ana", "Room 1", "08:00"));
  solved.assignments.push_back(lesson(school, f, "1A", "Physics", "Ben", "Lab", "09:00"));
  // Saved straight through the service rather than through a command, so a roster exists without
  // running the optimizer.
  auto saved = session.state->service->save_roster(uuid(f.school), solved);
  if (!saved) throw std::runtime_error("saving the roster failed: " + saved.error().display());
  // Falls back to 0 if the save reports no version.
  f.roster_version = saved->version.value_or(0);
  return f;
}

}  // namespace

// An unknown label throws out_of_range naming it, so a typo in a test fails loudly instead of
// sending an empty id.
const std::string& FurnishedSchool::id(const std::string& label) const {
  const auto found = ids.find(label);
  if (found == ids.end()) throw std::out_of_range("no entity labelled " + label);
  return found->second;
}

// The folder is declared first, so it is constructed before the school and destroyed after it. The
// whole build runs once, on the first call.
const FurnishedSchool& furnished_school() {
  static const quorvel_persistence::testing::TempFolder folder;
  static const FurnishedSchool school = build(folder.path() / "data");
  return school;
}

namespace {

// Sessions over copies draw identifiers from here on, past any the
// furnished school holds.
constexpr std::uint64_t kFirstIdentifierOfCopies = 0x100000;

// Returns the target so a constructor initializer can copy and open in one expression.
fs::path copy_of(const fs::path& source, const fs::path& target) {
  fs::copy(source, target, fs::copy_options::recursive);
  return target;
}

}  // namespace

// Every test gets its own copy of the furnished data, so whatever a test records never reaches the
// shared school or any other test. Identifiers start at kFirstIdentifierOfCopies.
FurnishedFixture::FurnishedFixture()
    : session(copy_of(furnished.data_dir, temp.path() / "data"), kFirstIdentifierOfCopies) {}

// Copies from the furnished data, not from this fixture's session, so changes made through
// `session` are not carried over. Each name must differ within a test, since all copies share one
// temp folder.
CommandSession FurnishedFixture::fresh_copy(const std::string& name) const {
  return CommandSession(copy_of(furnished.data_dir, temp.path() / name), kFirstIdentifierOfCopies);
}

}  // namespace quorvel_shell::testing
