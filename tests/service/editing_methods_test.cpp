// Every method that edits a school, one row each: the checks it runs before
// anything is read (and their texts), the one event line it appends with
// the service's clock and identifiers, and the school it answers, which
// must be what loading the school again gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "edit_week.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using namespace edit_week;

using Call = std::function<ServiceResult<SchoolDetail>(const SchoolService&, const Uuid&)>;

// A call refused before the load, with the text it answers.
struct Refusal {
  // The call is made twice, once with kUnknownSchool and once with the stored school's identifier.
  // It must answer the same message both times, which shows that its checks run before the school
  // is loaded.
  Call call;
  // The exact text the failure gives back, compared whole, with its category prefix such as
  // "invalid argument: ".
  std::string message;
};

// One row per editing method of the service. Rows never share a method name: the count test below
// checks this, and the name also becomes the gtest test name.
struct MethodRow {
  // Used as the parameterised test's name, so it must keep to the letters, digits and underscores
  // that gtest allows in test names.
  std::string method;
  // A call that succeeds on the furnished school.
  Call call;
  // The "event" member of the line it appends; <Name> stands for the
  // identifier of that entity of the furnished school, <new1>, <new2> for
  // the identifiers the call draws.
  std::string event;
  // How many entity identifiers the call draws before the envelope's.
  std::uint64_t drawn = 0;
  // Empty for methods that run no check before the load. Each entry is tried against both an
  // unknown and a stored school.
  std::vector<Refusal> refusals = {};
};

// gtest prints a failing parameter through this overload. Printing only the method name keeps the
// std::function member out of the failure text.
void PrintTo(const MethodRow& row, std::ostream* out) { *out << row.method; }

// Names no stored school. A call that gets past its own checks therefore fails at loading, and a
// call that fails earlier cannot have looked the school up.
const Uuid kUnknownSchool = CountingIds::nth(999);

// Swaps each <Name> in a row's event text for the Uuid text of that entity. For example, "<new1>"
// becomes CountingIds::nth(1) and "<Sciences>" becomes kSciences. Text outside the tokens is
// copied unchanged.
std::string expand(const std::string& text) {
  // Holds only the names the rows use. names.at throws std::out_of_range on any other token, so a
  // misspelt token fails the test with that exception and is never copied through.
  static const std::map<std::string, Uuid> names = {
      {"Morning", kMorning},
      {"Afternoon", kAfternoon},
      {"Mon8", kMon8},
      {"Mon9", kMon9},
      {"Tue8", kTue8},
      {"R3", kR3},
      {"Maths", kMaths},
      {"Physics", kPhysics},
      {"Art", kArt},
      {"1A", k1A},
      {"1B", k1B},
      {"Ana", kAna},
      {"Ben", kBen},
      {"Cai", kCai},
      {"Tutoring", kTutoring},
      {"Options", kElective},
      {"Sciences", kSciences},
      {"Pairs", kPairs},
      {"Chain", kChain},
      {"new1", CountingIds::nth(1)},
      {"new2", CountingIds::nth(2)},
  };
  // Letters and digits only, so tokens such as "1A" and "new2" match, while JSON braces and quotes
  // never do.
  static const std::regex token("<([A-Za-z0-9]+)>");
  std::string out;
  // Marks the end of the text already copied. It starts at the beginning and moves past each match
  // in turn.
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
    // prefix().second is where the current match starts. Everything from the previous match's end
    // up to there is copied as it is.
    out.append(last, it->prefix().second);
    // Group 1 is the name without its angle brackets.
    out += names.at((*it)[1].str()).to_string();
    // suffix().first is just past the closing '>', where the next copy resumes.
    last = it->suffix().first;
  }
  // Copies whatever follows the last token, or the whole text when it has no tokens.
  out.append(last, text.cend());
  return out;
}

// Builds the full line the service is expected to append. The eventId is the event_id-th counted
// identifier, and the at and actor values are the fixed ones every line carries under the fixture.
// The expanded event object is spliced in raw, not quoted.
std::string event_line(std::uint64_t event_id, const std::string& event) {
  // The doubled braces are fmt's escape for literal braces. Only the two {} pairs are filled.
  return fmt::format(
      R"({{"version":1,"eventId":"{}","at":"2024-09-02 08:15:00.0 +00:00:00","actor":"local","event":{}}})",
      CountingIds::nth(event_id).to_string(), expand(event));
}

// Answered for names that are empty or only whitespace. The rows use spaces, tabs, newlines,
// U+00A0 and U+3000 to reach it.
const std::string kNameRequired = "invalid argument: name is required";
// Answered for colours that are not six hex digits after '#'. The rows reach it with "verde",
// "red", "bad" and the five-digit "#12345".
const std::string kBadColor = "INVALID_SUBJECT_COLOR: must be a hex color like #RRGGBB";

// Shorter spelling for a simultaneous member that stands for one class group's subject
// requirement.
SimultaneousMember simultaneous(const Uuid& class_group, const Uuid& subject) {
  return SimultaneousMember::requirement(class_group, subject);
}
// Shorter spelling for a follows member that stands for one class group's subject requirement.
FollowsMember follows(const Uuid& class_group, const Uuid& subject) {
  return FollowsMember::requirement(class_group, subject);
}

// In these rows, names, codes and identity cards are recorded exactly as sent, surrounding spaces
// included. Colours are recorded in lower case, for example "#ABCDEF" becomes "#abcdef".
std::vector<MethodRow> department_subject_and_teacher_rows() {
  // Each call edits an entity of the furnished school, so every referenced identifier exists when
  // the call runs.
  return {
      {"add_department",
       [](auto& s, auto& id) { return s.add_department(id, " Letras "); },
       R"({"type":"departmentAdded","department_id":"<new1>","name":" Letras "})",
       1,
       {{[](auto& s, auto& id) { return s.add_department(id, " \t "); }, kNameRequired}}},
      {"rename_department",
       [](auto& s, auto& id) { return s.rename_department(id, kSciences, " Ciencias "); },
       R"({"type":"departmentRenamed","department_id":"<Sciences>","to":" Ciencias "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_department(id, kSciences, "   "); }, kNameRequired}}},
      {"remove_department", [](auto& s, auto& id) { return s.remove_department(id, kSciences); },
       R"({"type":"departmentRemoved","department_id":"<Sciences>"})"},
      {"add_subject", [](auto& s, auto& id) { return s.add_subject(id, " Historia "); },
       R"({"type":"subjectAdded","subject_id":"<new1>","name":" Historia "})", 1},
      {"create_subject",
       [](auto& s, auto& id) {
         // The name is kept, the code " qui " is recorded trimmed as "qui", the colour is
         // lower-cased and the department is set. One identifier is drawn for the subject.
         return s.create_subject(id, "Química", std::string(" qui "), std::string("#00FF0A"), kSciences);
       },
       R"({"type":"subjectCreated","subject_id":"<new1>","name":"Química","code":"qui","color":"#00ff0a","department_id":"<Sciences>"})",
       1,
       {{[](auto& s, auto& id) {
           // The code and department are left out, so the only thing that can be refused is the
           // colour text "verde".
           return s.create_subject(id, "Química", std::nullopt, std::string("verde"), std::nullopt);
         },
         kBadColor}}},
      {"rename_subject", [](auto& s, auto& id) { return s.rename_subject(id, kArt, " Arte "); },
       R"({"type":"subjectRenamed","subject_id":"<Art>","to":" Arte "})"},
      {"set_subject_code", [](auto& s, auto& id) { return s.set_subject_code(id, kArt, " art "); },
       R"({"type":"subjectCodeChanged","subject_id":"<Art>","code":" art "})"},
      {"set_subject_color",
       [](auto& s, auto& id) { return s.set_subject_color(id, kArt, "#ABCDEF"); },
       R"({"type":"subjectColorChanged","subject_id":"<Art>","color":"#abcdef"})",
       0,
       {{[](auto& s, auto& id) { return s.set_subject_color(id, kArt, "red"); }, kBadColor}}},
      {"set_subject_department", [](auto& s, auto& id) { return s.set_subject_department(id, kMaths, std::nullopt); },
       R"({"type":"subjectDepartmentSet","subject_id":"<Maths>","department_id":null})"},
      {"remove_subject", [](auto& s, auto& id) { return s.remove_subject(id, kArt); },
       R"({"type":"subjectRemoved","subject_id":"<Art>"})"},
      {"add_teacher", [](auto& s, auto& id) { return s.add_teacher(id, " d1 ", " Dana "); },
       R"({"type":"teacherAdded","teacher_id":"<new1>","id_card":" d1 ","full_name":" Dana "})", 1},
      {"rename_teacher",
       [](auto& s, auto& id) { return s.rename_teacher(id, kAna, " Ana María "); },
       R"({"type":"teacherRenamed","teacher_id":"<Ana>","to":" Ana María "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_teacher(id, kAna, "\u00a0"); }, kNameRequired}}},
      {"set_teacher_id_card", [](auto& s, auto& id) { return s.set_teacher_id_card(id, kBen, " b2 "); },
       R"({"type":"teacherIdCardSet","teacher_id":"<Ben>","id_card":" b2 "})"},
      {"set_teacher_department", [](auto& s, auto& id) { return s.set_teacher_department(id, kBen, kSciences); },
       R"({"type":"teacherDepartmentSet","teacher_id":"<Ben>","department_id":"<Sciences>"})"},
      {"set_teacher_turn_on_call",
       [](auto& s, auto& id) { return s.set_teacher_turn_on_call(id, kBen, kAfternoon, 2); },
       R"({"type":"teacherTurnOnCallSet","teacher_id":"<Ben>","turn_id":"<Afternoon>","count":2})"},
      {"set_teacher_slot_avoidance",
       [](auto& s, auto& id) {
         // Ben has no avoidance in the furnished school, so this adds one at the Strong level.
         return s.set_teacher_slot_avoidance(id, kBen, kMon9, TeacherSlotAvoidanceLevel::Strong);
       },
       R"({"type":"teacherSlotAvoidanceSet","teacher_id":"<Ben>","time_slot_id":"<Mon9>","level":"Strong"})"},
      {"set_teacher_slot_avoidances",
       [](auto& s, auto& id) {
         // The duplicate Mon9 and the given order reach the event unchanged, and a missing level
         // is recorded as null.
         return s.set_teacher_slot_avoidances(id, kAna, {kMon9, kTue8, kMon9}, std::nullopt);
       },
       R"({"type":"teacherSlotAvoidancesSet","teacher_id":"<Ana>","time_slot_ids":["<Mon9>","<Tue8>","<Mon9>"],"level":null})"},
      {"clear_teacher_slot_avoidance",
       [](auto& s, auto& id) { return s.clear_teacher_slot_avoidance(id, kAna, kMon9); },
       R"({"type":"teacherSlotAvoidanceCleared","teacher_id":"<Ana>","time_slot_id":"<Mon9>"})"},
      {"remove_teacher", [](auto& s, auto& id) { return s.remove_teacher(id, kCai); },
       R"({"type":"teacherRemoved","teacher_id":"<Cai>"})"},
  };
}

// Turn names are the only names in the table that the event records trimmed: "  Tarde\t" becomes
// "Tarde" and " Vespertino " becomes "Vespertino". Room names keep their spaces.
std::vector<MethodRow> room_turn_and_bell_schedule_rows() {
  return {
      {"add_room",
       [](auto& s, auto& id) {
         // The repeated Art subject is kept in the event's subject_ids exactly as given.
         return s.add_room(id, " Sala ", 25, {kArt, kMaths, kArt});
       },
       R"({"type":"roomAdded","room_id":"<new1>","name":" Sala ","capacity":25,"subject_ids":["<Art>","<Maths>","<Art>"]})",
       1},
      {"rename_room",
       [](auto& s, auto& id) { return s.rename_room(id, kR3, " Sala 3 "); },
       R"({"type":"roomRenamed","room_id":"<R3>","to":" Sala 3 "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_room(id, kR3, ""); }, kNameRequired}}},
      {"set_room_capacity", [](auto& s, auto& id) { return s.set_room_capacity(id, kR3, 35); },
       R"({"type":"roomCapacitySet","room_id":"<R3>","capacity":35})"},
      {"set_room_subjects", [](auto& s, auto& id) { return s.set_room_subjects(id, kR3, {kPhysics}); },
       R"({"type":"roomSubjectsSet","room_id":"<R3>","subject_ids":["<Physics>"]})"},
      {"remove_room", [](auto& s, auto& id) { return s.remove_room(id, kR3); },
       R"({"type":"roomRemoved","room_id":"<R3>"})"},
      {"add_turn",
       [](auto& s, auto& id) { return s.add_turn(id, "  Tarde\t"); },
       R"({"type":"turnAdded","turn_id":"<new1>","name":"Tarde"})",
       1,
       {{[](auto& s, auto& id) { return s.add_turn(id, " "); }, kNameRequired}}},
      {"rename_turn",
       [](auto& s, auto& id) { return s.rename_turn(id, kAfternoon, " Vespertino "); },
       R"({"type":"turnRenamed","turn_id":"<Afternoon>","to":"Vespertino"})",
       0,
       {{[](auto& s, auto& id) { return s.rename_turn(id, kAfternoon, "\n"); }, kNameRequired}}},
      {"reorder_turns",
       [](auto& s, auto& id) {
         // Lists both turns of the furnished school in reverse of the order they were added.
         return s.reorder_turns(id, {kAfternoon, kMorning});
       },
       R"({"type":"turnsReordered","ordered_ids":["<Afternoon>","<Morning>"]})"},
      {"remove_turn", [](auto& s, auto& id) { return s.remove_turn(id, kAfternoon); },
       R"({"type":"turnRemoved","turn_id":"<Afternoon>"})"},
      {"add_time_slot",
       [](auto& s, auto& id) {
         // Loose times are accepted and recorded in full form: "8:0" becomes 08:00:00.0, and
         // "+8:55:10" becomes 08:55:00.0, without its seconds.
         return s.add_time_slot(id, DayOfWeek::Wednesday, "8:0", "+8:55:10", 1, SlotKind::Class);
       },
       R"({"type":"timeSlotAdded","time_slot_id":"<new1>","day_of_week":"Wednesday","start_time":"08:00:00.0","end_time":"08:55:00.0","on_call_teachers_required":1,"kind":"Class"})",
       1,
       {{[](auto& s, auto& id) { return s.add_time_slot(id, DayOfWeek::Monday, "8h", "09:00", 0, SlotKind::Class); },
         "invalid argument: start_time must be HH:MM"},
        {[](auto& s, auto& id) { return s.add_time_slot(id, DayOfWeek::Monday, "08:00", "24:00", 0, SlotKind::Class); },
         "invalid argument: end_time must be HH:MM"},
        {[](auto& s, auto& id) { return s.add_time_slot(id, DayOfWeek::Monday, "", "", 0, SlotKind::Class); },
         "invalid argument: start_time must be HH:MM"}}},
      // Monday already has a slot at that time: only the two other days get one.
      {"add_time_slot_to_days",
       [](auto& s, auto& id) {
         // The event keeps all three days in the given order, but generated_ids has one entry per
         // slot actually created, so drawn is 2.
         return s.add_time_slot_to_days(id, {DayOfWeek::Wednesday, DayOfWeek::Monday, DayOfWeek::Thursday}, "08:00",
                                        "08:55", 0, SlotKind::Class);
       },
       R"({"type":"timeSlotsAddedToDays","days":["Wednesday","Monday","Thursday"],"start_time":"08:00:00.0","end_time":"08:55:00.0","on_call_teachers_required":0,"kind":"Class","generated_ids":["<new1>","<new2>"]})",
       2,
       {{[](auto& s, auto& id) {
           // A leading space makes the start time unreadable, even though "+8:55:10" above is
           // accepted.
           return s.add_time_slot_to_days(id, {DayOfWeek::Monday}, " 8:00", "9:00", 0, SlotKind::Class);
         },
         "invalid argument: start_time must be HH:MM"},
        {[](auto& s, auto& id) {
           // With a readable start, the bare "9" is refused under end_time's name, so the start is
           // checked first.
           return s.add_time_slot_to_days(id, {DayOfWeek::Monday}, "8:00", "9", 0, SlotKind::Class);
         },
         "invalid argument: end_time must be HH:MM"}}},
      {"copy_day_time_slots",
       [](auto& s, auto& id) { return s.copy_day_time_slots(id, DayOfWeek::Tuesday, {DayOfWeek::Friday}); },
       R"({"type":"dayTimeSlotsCopied","from_day":"Tuesday","to_days":["Friday"],"generated_ids":["<new1>"]})", 1},
      {"set_time_slot_on_call_teachers_required",
       [](auto& s, auto& id) { return s.set_time_slot_on_call_teachers_required(id, kMon9, 3); },
       R"({"type":"timeSlotOnCallTeachersRequiredSet","time_slot_id":"<Mon9>","on_call_teachers_required":3})"},
      {"set_time_slot_turn", [](auto& s, auto& id) { return s.set_time_slot_turn(id, kMon9, kAfternoon); },
       R"({"type":"timeSlotTurnSet","time_slot_id":"<Mon9>","turn_id":"<Afternoon>"})"},
      {"set_time_slots_turn",
       [](auto& s, auto& id) {
         // A missing turn is recorded as null for both slots, in the order the slots were given.
         return s.set_time_slots_turn(id, {kMon9, kMon8}, std::nullopt);
       },
       R"({"type":"timeSlotsTurnSet","time_slot_ids":["<Mon9>","<Mon8>"],"turn_id":null})"},
      {"remove_time_slot", [](auto& s, auto& id) { return s.remove_time_slot(id, kTue8); },
       R"({"type":"timeSlotRemoved","time_slot_id":"<Tue8>"})"},
  };
}

// These rows cover complementary activities and roster pins. Pins name slots from the furnished
// school, and 1A Maths is already pinned at Mon8.
std::vector<MethodRow> activity_and_pin_rows() {
  // An empty pin list is refused before the load.
  const Refusal no_pins{[](auto& s, auto& id) { return s.pin_roster_slots(id, {}); },
                        "invalid argument: no pins given"};
  return {
      {"add_complementary_activity",
       [](auto& s, auto& id) { return s.add_complementary_activity(id, " Guardia "); },
       R"({"type":"complementaryActivityAdded","activity_id":"<new1>","name":" Guardia "})",
       1,
       {{[](auto& s, auto& id) { return s.add_complementary_activity(id, ""); }, kNameRequired}}},
      {"create_complementary_activity",
       [](auto& s, auto& id) {
         // A code of only spaces is recorded as null, and the repeated Ben stays in teacher_ids.
         // true for together appears in the event as "together":true.
         return s.create_complementary_activity(id, "Biblioteca", std::string("  "), std::nullopt, 3, false,
                                                {kBen, kAna, kBen}, true, true);
       },
       R"({"type":"complementaryActivityCreated","activity_id":"<new1>","name":"Biblioteca","code":null,"color":null,"weekly_hours":3,"all_teachers":false,"teacher_ids":["<Ben>","<Ana>","<Ben>"],"together":true,"counts_as_teaching_load":true})",
       1,
       // The name is checked before the colour.
       {{[](auto& s, auto& id) {
           return s.create_complementary_activity(id, " ", std::nullopt, std::string("bad"), 1, true, {}, false, false);
         },
         kNameRequired},
        {[](auto& s, auto& id) {
           // With the name valid, the same bad colour now gives the colour text.
           return s.create_complementary_activity(id, "B", std::nullopt, std::string("bad"), 1, true, {}, false, false);
         },
         kBadColor}}},
      {"rename_complementary_activity",
       [](auto& s, auto& id) { return s.rename_complementary_activity(id, kTutoring, " Tutoría "); },
       R"({"type":"complementaryActivityRenamed","activity_id":"<Tutoring>","name":" Tutoría "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_complementary_activity(id, kTutoring, "  "); }, kNameRequired}}},
      {"set_complementary_activity_code",
       [](auto& s, auto& id) { return s.set_complementary_activity_code(id, kTutoring, " tut "); },
       R"({"type":"complementaryActivityCodeChanged","activity_id":"<Tutoring>","code":" tut "})"},
      {"set_complementary_activity_color",
       [](auto& s, auto& id) { return s.set_complementary_activity_color(id, kTutoring, "#123456"); },
       R"({"type":"complementaryActivityColorChanged","activity_id":"<Tutoring>","color":"#123456"})",
       0,
       {{[](auto& s, auto& id) { return s.set_complementary_activity_color(id, kTutoring, "#12345"); }, kBadColor}}},
      {"set_complementary_activity_weekly_hours",
       [](auto& s, auto& id) { return s.set_complementary_activity_weekly_hours(id, kTutoring, 3); },
       R"({"type":"complementaryActivityWeeklyHoursSet","activity_id":"<Tutoring>","weekly_hours":3})"},
      {"set_complementary_activity_participants",
       [](auto& s, auto& id) {
         // The teacher list is recorded in the order given, Cai before Ana.
         return s.set_complementary_activity_participants(id, kTutoring, false, {kCai, kAna});
       },
       R"({"type":"complementaryActivityParticipantsSet","activity_id":"<Tutoring>","all_teachers":false,"teacher_ids":["<Cai>","<Ana>"]})"},
      {"set_complementary_activity_scheduling",
       [](auto& s, auto& id) { return s.set_complementary_activity_scheduling(id, kTutoring, true); },
       R"({"type":"complementaryActivitySchedulingSet","activity_id":"<Tutoring>","scheduling":"together"})"},
      {"set_complementary_activity_counts_as_teaching_load",
       [](auto& s, auto& id) { return s.set_complementary_activity_counts_as_teaching_load(id, kTutoring, true); },
       R"({"type":"complementaryActivityCountsAsTeachingLoadSet","activity_id":"<Tutoring>","counts_as_teaching_load":true})"},
      {"remove_complementary_activity",
       [](auto& s, auto& id) { return s.remove_complementary_activity(id, kTutoring); },
       R"({"type":"complementaryActivityRemoved","activity_id":"<Tutoring>"})"},
      {"pin_roster_slot",
       [](auto& s, auto& id) { return s.pin_roster_slot(id, RosterPin::session(k1A, kMaths, kTue8)); },
       R"({"type":"rosterSlotPinned","pin":{"kind":"session","classGroupId":"<1A>","subjectId":"<Maths>","timeSlotId":"<Tue8>"}})"},
      {"pin_roster_slots",
       [](auto& s, auto& id) {
         // Mixes the two pin kinds. Each is recorded with its own "kind" and fields, and the
         // elective pin refers to the block by its identifier.
         return s.pin_roster_slots(
             id, {RosterPin::session(k1A, kMaths, kTue8), RosterPin::elective_block_slot(kElective, kMon9)});
       },
       R"({"type":"rosterSlotsPinned","pins":[{"kind":"session","classGroupId":"<1A>","subjectId":"<Maths>","timeSlotId":"<Tue8>"},{"kind":"electiveBlockSlot","electiveBlockId":"<Options>","timeSlotId":"<Mon9>"}]})",
       0,
       {no_pins}},
      {"unpin_roster_slot",
       [](auto& s, auto& id) { return s.unpin_roster_slot(id, RosterPin::session(k1A, kMaths, kMon8)); },
       R"({"type":"rosterSlotUnpinned","pin":{"kind":"session","classGroupId":"<1A>","subjectId":"<Maths>","timeSlotId":"<Mon8>"}})"},
      {"unpin_roster_slots",
       [](auto& s, auto& id) {
         // Removes the one existing pin, listed twice. Both copies reach the event, and the call
         // is still accepted.
         return s.unpin_roster_slots(id,
                                     {RosterPin::session(k1A, kMaths, kMon8), RosterPin::session(k1A, kMaths, kMon8)});
       },
       R"({"type":"rosterSlotsUnpinned","pins":[{"kind":"session","classGroupId":"<1A>","subjectId":"<Maths>","timeSlotId":"<Mon8>"},{"kind":"session","classGroupId":"<1A>","subjectId":"<Maths>","timeSlotId":"<Mon8>"}]})",
       0,
       {{[](auto& s, auto& id) { return s.unpin_roster_slots(id, {}); }, "invalid argument: no pins given"}}},
      {"clear_roster_pins", [](auto& s, auto& id) { return s.clear_roster_pins(id); },
       R"({"type":"rosterPinsCleared"})"},
  };
}

// These rows act on 1A and 1B of the furnished school. 1B starts blocked on Tue8, and 1A's Maths
// has Ana teaching with Cai as co-teacher.
std::vector<MethodRow> class_group_rows() {
  // The name " 2A " is kept with its spaces, and the group draws one identifier.
  return {
      {"add_class_group", [](auto& s, auto& id) { return s.add_class_group(id, " 2A ", 25); },
       R"({"type":"classGroupAdded","class_group_id":"<new1>","name":" 2A ","number_of_students":25})", 1},
      {"rename_class_group",
       [](auto& s, auto& id) { return s.rename_class_group(id, k1B, " 1B bis "); },
       R"({"type":"classGroupRenamed","class_group_id":"<1B>","to":" 1B bis "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_class_group(id, k1B, "\u3000"); }, kNameRequired}}},
      {"set_class_group_size", [](auto& s, auto& id) { return s.set_class_group_size(id, k1B, 22); },
       R"({"type":"classGroupSizeSet","class_group_id":"<1B>","number_of_students":22})"},
      {"set_class_group_preferred_room",
       [](auto& s, auto& id) { return s.set_class_group_preferred_room(id, k1A, kR3); },
       R"({"type":"classGroupPreferredRoomSet","class_group_id":"<1A>","room_id":"<R3>"})"},
      {"remove_class_group", [](auto& s, auto& id) { return s.remove_class_group(id, k1B); },
       R"({"type":"classGroupRemoved","class_group_id":"<1B>"})"},
      {"block_class_group_slot", [](auto& s, auto& id) { return s.block_class_group_slot(id, k1A, kMon9); },
       R"({"type":"classGroupSlotBlocked","class_group_id":"<1A>","time_slot_id":"<Mon9>"})"},
      {"unblock_class_group_slot", [](auto& s, auto& id) { return s.unblock_class_group_slot(id, k1B, kTue8); },
       R"({"type":"classGroupSlotUnblocked","class_group_id":"<1B>","time_slot_id":"<Tue8>"})"},
      {"set_class_group_slot_blocks",
       [](auto& s, auto& id) {
         // Blocking the same slot twice in one call is accepted, and both ids appear in the event.
         return s.set_class_group_slot_blocks(id, k1A, {kMon9, kMon9}, true);
       },
       R"({"type":"classGroupSlotBlocksSet","class_group_id":"<1A>","time_slot_ids":["<Mon9>","<Mon9>"],"blocked":true})"},
      {"copy_class_group_assignments",
       [](auto& s, auto& id) {
         // Copying onto the same target listed twice is recorded with both copies.
         return s.copy_class_group_assignments(id, k1B, {k1A, k1A});
       },
       R"({"type":"classGroupAssignmentsCopied","from_class_group_id":"<1B>","to_class_group_ids":["<1A>","<1A>"]})"},
      {"clear_class_assignments", [](auto& s, auto& id) { return s.clear_class_assignments(id); },
       R"({"type":"classAssignmentsCleared"})"},
      {"assign_weekly_subject_requirement",
       [](auto& s, auto& id) { return s.assign_weekly_subject_requirement(id, k1B, kMaths, 2); },
       R"({"type":"weeklySubjectRequirementAssigned","class_group_id":"<1B>","subject_id":"<Maths>","weekly_slots":2})"},
      {"remove_weekly_subject_requirement",
       [](auto& s, auto& id) { return s.remove_weekly_subject_requirement(id, k1A, kMaths); },
       R"({"type":"weeklySubjectRequirementRemoved","class_group_id":"<1A>","subject_id":"<Maths>"})"},
      {"set_subject_requirement_block_pattern",
       [](auto& s, auto& id) {
         // Two one-slot blocks with a gap of 0 between them. The pattern is recorded as
         // {"blocks":[1,1],"gaps":[0]}.
         return s.set_subject_requirement_block_pattern(id, k1A, kMaths, BlockPattern::fixed_blocks({1, 1}, {0}));
       },
       R"({"type":"subjectRequirementBlockPatternSet","class_group_id":"<1A>","subject_id":"<Maths>","block_pattern":{"kind":"fixedBlocks","blocks":[1,1],"gaps":[0]}})"},
      {"assign_teacher_to_class_group",
       [](auto& s, auto& id) { return s.assign_teacher_to_class_group(id, k1B, kPhysics, kCai); },
       R"({"type":"teacherAssignedToClassGroup","class_group_id":"<1B>","subject_id":"<Physics>","teacher_id":"<Cai>"})"},
      {"remove_teacher_from_class_group",
       [](auto& s, auto& id) { return s.remove_teacher_from_class_group(id, k1A, kAna); },
       R"({"type":"teacherRemovedFromClassGroup","class_group_id":"<1A>","teacher_id":"<Ana>"})"},
      {"remove_teacher_from_class_group_subject",
       [](auto& s, auto& id) { return s.remove_teacher_from_class_group_subject(id, k1A, kPhysics); },
       R"({"type":"teacherRemovedFromClassGroupSubject","class_group_id":"<1A>","subject_id":"<Physics>"})"},
      {"assign_co_teacher_to_class_group",
       [](auto& s, auto& id) { return s.assign_co_teacher_to_class_group(id, k1A, kPhysics, kCai); },
       R"({"type":"coTeacherAssignedToClassGroup","class_group_id":"<1A>","subject_id":"<Physics>","co_teacher_id":"<Cai>"})"},
      {"remove_co_teacher_from_class_group",
       [](auto& s, auto& id) { return s.remove_co_teacher_from_class_group(id, k1A, kMaths); },
       R"({"type":"coTeacherRemovedFromClassGroup","class_group_id":"<1A>","subject_id":"<Maths>"})"},
  };
}

// Rows for elective blocks and for simultaneous and follows groups, built around the Options
// block, the Pairs group and the Chain group of the furnished school.
std::vector<MethodRow> elective_and_group_rows() {
  // Member lists reach the events in the given order and with repeats kept.
  return {
      {"add_elective_block",
       [](auto& s, auto& id) {
         // The participant list repeats 1A. The event keeps both, while the school holds it once,
         // as the participant test below shows.
         return s.add_elective_block(id, " Talleres ", {ElectiveSubjectAssignment{kMaths, kBen, std::nullopt}},
                                     {k1A, k1A}, 1);
       },
       R"({"type":"electiveBlockAdded","block_id":"<new1>","name":" Talleres ","subject_assignments":[{"subjectId":"<Maths>","teacherId":"<Ben>","coTeacherId":null}],"participating_class_group_ids":["<1A>","<1A>"],"weekly_slots_required":1})",
       1,
       {{[](auto& s, auto& id) { return s.add_elective_block(id, "", {}, {}, 1); }, kNameRequired}}},
      {"rename_elective_block",
       [](auto& s, auto& id) { return s.rename_elective_block(id, kElective, " Optativas "); },
       R"({"type":"electiveBlockRenamed","block_id":"<Options>","to":" Optativas "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_elective_block(id, kElective, " "); }, kNameRequired}}},
      {"set_elective_block_subjects",
       [](auto& s, auto& id) {
         // A subject may be listed with no teacher, which is recorded as "teacherId":null.
         return s.set_elective_block_subjects(id, kElective,
                                              {ElectiveSubjectAssignment{kArt, kCai, std::nullopt},
                                               ElectiveSubjectAssignment{kMaths, std::nullopt, std::nullopt}});
       },
       R"({"type":"electiveBlockSubjectsSet","block_id":"<Options>","subject_assignments":[{"subjectId":"<Art>","teacherId":"<Cai>","coTeacherId":null},{"subjectId":"<Maths>","teacherId":null,"coTeacherId":null}]})"},
      {"set_elective_block_participants",
       [](auto& s, auto& id) {
         // Repeats 1B, which is already the only participant.
         return s.set_elective_block_participants(id, kElective, {k1B, k1B});
       },
       R"({"type":"electiveBlockParticipantsSet","block_id":"<Options>","participating_class_group_ids":["<1B>","<1B>"]})"},
      {"set_elective_block_weekly_slots",
       [](auto& s, auto& id) { return s.set_elective_block_weekly_slots(id, kElective, 2); },
       R"({"type":"electiveBlockWeeklySlotsSet","block_id":"<Options>","weekly_slots":2})"},
      {"set_elective_block_block_pattern",
       [](auto& s, auto& id) {
         // With only blocks given, the pattern's gaps are recorded as an empty list.
         return s.set_elective_block_block_pattern(id, kElective, BlockPattern::fixed_blocks({1}));
       },
       R"({"type":"electiveBlockBlockPatternSet","block_id":"<Options>","block_pattern":{"kind":"fixedBlocks","blocks":[1],"gaps":[]}})"},
      {"set_elective_block_subject_teacher",
       [](auto& s, auto& id) { return s.set_elective_block_subject_teacher(id, kElective, kArt, std::nullopt); },
       R"({"type":"electiveBlockSubjectTeacherSet","block_id":"<Options>","subject_id":"<Art>","teacher_id":null})"},
      {"assign_co_teacher_to_elective_subject",
       [](auto& s, auto& id) { return s.assign_co_teacher_to_elective_subject(id, kElective, kArt, kBen); },
       R"({"type":"electiveSubjectCoTeacherAssigned","block_id":"<Options>","subject_id":"<Art>","co_teacher_id":"<Ben>"})"},
      {"remove_co_teacher_from_elective_subject",
       [](auto& s, auto& id) { return s.remove_co_teacher_from_elective_subject(id, kElective, kArt); },
       R"({"type":"electiveSubjectCoTeacherRemoved","block_id":"<Options>","subject_id":"<Art>"})"},
      {"remove_elective_block", [](auto& s, auto& id) { return s.remove_elective_block(id, kElective); },
       R"({"type":"electiveBlockRemoved","block_id":"<Options>"})"},
      {"add_simultaneous_group",
       [](auto& s, auto& id) {
         // Mixes a requirement member with a whole elective block member. Each member is recorded
         // with its kind.
         return s.add_simultaneous_group(id, " Desdobles ",
                                         {simultaneous(k1A, kArt), SimultaneousMember::elective_block(kElective)});
       },
       R"({"type":"simultaneousGroupAdded","group_id":"<new1>","name":" Desdobles ","members":[{"kind":"requirement","classGroupId":"<1A>","subjectId":"<Art>"},{"kind":"electiveBlock","blockId":"<Options>"}]})",
       1,
       {{[](auto& s, auto& id) { return s.add_simultaneous_group(id, "\t", {}); }, kNameRequired}}},
      {"rename_simultaneous_group",
       [](auto& s, auto& id) { return s.rename_simultaneous_group(id, kPairs, " Parejas "); },
       R"({"type":"simultaneousGroupRenamed","group_id":"<Pairs>","to":" Parejas "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_simultaneous_group(id, kPairs, ""); }, kNameRequired}}},
      {"set_simultaneous_group_members",
       [](auto& s, auto& id) {
         // The same two members as Pairs, listed in swapped order, which the event keeps.
         return s.set_simultaneous_group_members(id, kPairs,
                                                 {simultaneous(k1B, kPhysics), simultaneous(k1A, kPhysics)});
       },
       R"({"type":"simultaneousGroupMembersSet","group_id":"<Pairs>","members":[{"kind":"requirement","classGroupId":"<1B>","subjectId":"<Physics>"},{"kind":"requirement","classGroupId":"<1A>","subjectId":"<Physics>"}]})"},
      {"set_simultaneous_group_pattern",
       [](auto& s, auto& id) { return s.set_simultaneous_group_pattern(id, kPairs, BlockPattern::fixed_blocks({1})); },
       R"({"type":"simultaneousGroupPatternSet","group_id":"<Pairs>","block_pattern":{"kind":"fixedBlocks","blocks":[1],"gaps":[]}})"},
      {"remove_simultaneous_group", [](auto& s, auto& id) { return s.remove_simultaneous_group(id, kPairs); },
       R"({"type":"simultaneousGroupRemoved","group_id":"<Pairs>"})"},
      {"add_follows_group",
       [](auto& s, auto& id) {
         // Links a requirement before an elective block, with allow_break true.
         return s.add_follows_group(id, " Encadenadas ", follows(k1B, kPhysics),
                                    FollowsMember::elective_block(kElective), true);
       },
       R"({"type":"followsGroupAdded","group_id":"<new1>","name":" Encadenadas ","before":{"kind":"requirement","classGroupId":"<1B>","subjectId":"<Physics>"},"after":{"kind":"electiveBlock","blockId":"<Options>"},"allow_break":true})",
       1,
       {{[](auto& s, auto& id) {
           // The before and after members are the same requirement, yet the answer is still the
           // name text.
           return s.add_follows_group(id, "  ", follows(k1B, kPhysics), follows(k1B, kPhysics), false);
         },
         kNameRequired}}},
      {"rename_follows_group",
       [](auto& s, auto& id) { return s.rename_follows_group(id, kChain, " Cadena "); },
       R"({"type":"followsGroupRenamed","group_id":"<Chain>","to":" Cadena "})",
       0,
       {{[](auto& s, auto& id) { return s.rename_follows_group(id, kChain, " \n "); }, kNameRequired}}},
      {"set_follows_group_members",
       [](auto& s, auto& id) {
         // Swaps Chain's two members so that Physics comes before Maths.
         return s.set_follows_group_members(id, kChain, follows(k1A, kPhysics), follows(k1A, kMaths));
       },
       R"({"type":"followsGroupMembersSet","group_id":"<Chain>","before":{"kind":"requirement","classGroupId":"<1A>","subjectId":"<Physics>"},"after":{"kind":"requirement","classGroupId":"<1A>","subjectId":"<Maths>"}})"},
      // The value it already has: still one event.
      {"set_follows_group_allow_break",
       [](auto& s, auto& id) { return s.set_follows_group_allow_break(id, kChain, false); },
       R"({"type":"followsGroupAllowBreakSet","group_id":"<Chain>","allow_break":false})"},
      {"remove_follows_group", [](auto& s, auto& id) { return s.remove_follows_group(id, kChain); },
       R"({"type":"followsGroupRemoved","group_id":"<Chain>"})"},
  };
}

// Objectives are recorded as received, even where the school keeps different numbers.
std::vector<MethodRow> objectives_rows() {
  return {
      {"set_rostering_objectives",
       [](auto& s, auto& id) {
         // A default-constructed RosteringObjectives supplies every field this lambda does not
         // set. Per the expected line, that leaves compactGroupDays and balanceTeacherLoad enabled
         // and curriculum, availabilityBlocks and capsAndMinimums at 2.
         RosteringObjectives objectives;
         objectives.compact_teacher_days.enabled = false;
         // Means enabled, with a minimum of 0.
         objectives.min_daily_teaching_slots = {true, 0};
         // Means enabled, a maximum of -3, and break gaps ignored.
         objectives.max_weekly_in_school_slots = {true, -3, true};
         objectives.solver_balance.duties = 7;
         // 7 and 255 are both stored in the event unchanged.
         objectives.solver_balance.preferences = 255;
         return s.set_rostering_objectives(id, objectives);
       },
       // As received: the school holds minimum 1, maximum 1, levels 4.
       R"({"type":"rosteringObjectivesSet","objectives":{"compactTeacherDays":{"enabled":false},"compactGroupDays":{"enabled":true},"balanceTeacherLoad":{"enabled":true},"minDailyTeachingSlots":{"enabled":true,"minimum":0},"maxWeeklyInSchoolSlots":{"enabled":true,"maximum":-3,"ignoreBreakGaps":true},"solverBalance":{"curriculum":2,"availabilityBlocks":2,"capsAndMinimums":2,"duties":7,"preferences":255}}})"},
  };
}

// Joins the six families in a fixed order. That order is the order in which the parameterised
// tests are created.
std::vector<MethodRow> all_rows() {
  std::vector<MethodRow> rows;
  // Each family is a plain function. Calling it builds a fresh vector, so moving rows out of it
  // leaves no row shared with another call of all_rows.
  for (auto family : {department_subject_and_teacher_rows, room_turn_and_bell_schedule_rows, activity_and_pin_rows,
                      class_group_rows, elective_and_group_rows, objectives_rows}) {
    for (MethodRow& row : family()) rows.push_back(std::move(row));
  }
  return rows;
}

// Combines the service fixture, which provides the store, ids, clock and helper checks, with one
// MethodRow as the test parameter.
class EditingMethod : public ServiceFixture, public ::testing::WithParamInterface<MethodRow> {};

// Runs the refusals, then one accepted call, then one call on an unknown school, in that order,
// all on one freshly stored furnished school.
TEST_P(EditingMethod, ChecksFirstThenRecordsOneEventAsReceivedThatReplaysToTheAnswer) {
  const MethodRow& row = GetParam();
  // store keeps the furnished school and gives back the identifier the calls use.
  const Uuid id = store(furnished_school());
  // Snapshot of everything stored, compared after the refusals to show that they wrote nothing.
  const std::string before = stored_files();
  for (const Refusal& refusal : row.refusals) {
    // The school is not even looked for.
    EXPECT_EQ(failure(refusal.call(service(), kUnknownSchool)), refusal.message);
    // The stored school gives the same text as the unknown one, so nothing about the stored school
    // affects the refusal.
    EXPECT_EQ(failure(refusal.call(service(), id)), refusal.message);
  }
  // Refused calls draw no identifier, neither for a new entity nor for an event.
  EXPECT_EQ(ids().drawn(), 0u);
  EXPECT_EQ(stored_files(), before);

  // ok unwraps a successful answer. The answered school is compared with the reloaded one at the
  // end.
  const SchoolDetail answered = ok(row.call(service(), id));
  // One accepted call on the freshly stored school brings it to version 1.
  EXPECT_EQ(version_of(id), 1u);
  // Entity identifiers are drawn before the event's own. For example, add_time_slot_to_days draws
  // <new1> and <new2>, so its eventId is CountingIds::nth(3).
  EXPECT_EQ(last_event_line(id), event_line(row.drawn + 1, row.event));
  // No further identifier is drawn beyond those in the event line.
  EXPECT_EQ(ids().drawn(), row.drawn + 1);
  // Loading the school again must give the answered detail.
  replays(id, answered);

  // Past its checks, a call on a school that is not stored fails loading.
  EXPECT_EQ(failure(row.call(service(), kUnknownSchool)), "persistence: school not found");
}

// Names each instance after its row's method. This is why method names must be unique and limited
// to characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(EveryMethod, EditingMethod, ::testing::ValuesIn(all_rows()),
                         [](const ::testing::TestParamInfo<MethodRow>& param) { return param.param.method; });

// Guards the table against a dropped or doubled row.
TEST(EditingMethods, TheTableHasOneRowForEachOfTheEightyNineMethods) {
  std::set<std::string> methods;
  for (const MethodRow& row : all_rows()) methods.insert(row.method);
  // A set smaller than the row count would mean two rows share a method name.
  EXPECT_EQ(methods.size(), 89u);
  EXPECT_EQ(all_rows().size(), 89u);
}

// Each test gets its own furnished school, stored when the fixture is built.
class EditingASchool : public ServiceFixture {
 protected:
  // Initialised as a member, so the school is stored before any test body runs.
  const Uuid id = store(furnished_school());
};

// For these five methods, blank names run no check before the load.
TEST_F(EditingASchool, NamesWithoutACheckReachTheSchoolAsTheyAre) {
  // Each entry pairs the method name, used to label failures, with a call that passes a blank
  // name.
  const std::vector<std::pair<std::string, Call>> calls = {
      {"add_subject", [](auto& s, auto& school) { return s.add_subject(school, ""); }},
      {"rename_subject", [](auto& s, auto& school) { return s.rename_subject(school, kArt, " "); }},
      {"add_teacher", [](auto& s, auto& school) { return s.add_teacher(school, " ", ""); }},
      {"add_room", [](auto& s, auto& school) { return s.add_room(school, "", 10, {}); }},
      {"add_class_group", [](auto& s, auto& school) { return s.add_class_group(school, "\t", 20); }},
  };
  // Goes through all five calls in turn on the same stored school, so each later call sees the
  // edits of the earlier ones.
  for (const auto& [method, call] : calls) {
    // Nothing is refused before the load: an unknown school is looked for.
    EXPECT_EQ(failure(call(service(), kUnknownSchool)), "persistence: school not found") << method;
    const auto result = call(service(), id);
    // The call may succeed or fail inside the school, but never with the name text.
    EXPECT_NE(failure(result), kNameRequired) << method;
    // Only an accepted call is checked against a reload.
    if (result) replays(id, *result);
  }
}

// Seven accepted calls that change little or nothing must still each add one version.
TEST_F(EditingASchool, EveryAcceptedCallIsOneVersionAlsoWhenNothingChanges) {
  replays(id, ok(service().block_class_group_slot(id, k1A, kMon9)));
  // Blocking the same slot a second time is accepted, but the school still holds a single Mon9
  // block for 1A, as the count below shows.
  const SchoolDetail again = replays(id, ok(service().block_class_group_slot(id, k1A, kMon9)));
  EXPECT_EQ(std::count_if(again.class_group_slot_blocks.begin(), again.class_group_slot_blocks.end(),
                          [](const auto& block) { return block.class_group_id == k1A; }),
            1);
  // An empty slot list with a level set is still accepted as an event.
  replays(id, ok(service().set_teacher_slot_avoidances(id, kBen, {}, TeacherSlotAvoidanceLevel::Blocked)));
  // Renaming to the current name still counts as an edit.
  replays(id, ok(service().rename_class_group(id, k1A, "1A")));
  // Setting the participants to the list Options already has.
  replays(id, ok(service().set_elective_block_participants(id, kElective, {k1B})));
  replays(id, ok(service().clear_class_assignments(id)));
  const SchoolDetail cleared = replays(id, ok(service().clear_class_assignments(id)));
  // Seven accepted calls starting from version 0 give version 7.
  EXPECT_EQ(version_of(id), 7u);
  // The second clear changed nothing, so the school at version 7 matches the preview of version 6.
  EXPECT_EQ(compact(cleared), compact(ok(service().preview_version(id, 6))));
}

// Adding a block with 1A listed twice shows the difference between what the school holds and what
// the event records.
TEST_F(EditingASchool, ParticipantListsAreSetsInTheSchoolAndListsInTheEvent) {
  const SchoolDetail added =
      replays(id, ok(service().add_elective_block(
                      id, "Talleres", {ElectiveSubjectAssignment{kMaths, kBen, std::nullopt}}, {k1A, k1A}, 1)));
  // The new block has the first identifier drawn in this test, CountingIds::nth(1).
  const auto block = std::find_if(added.electives.begin(), added.electives.end(),
                                  [](const auto& b) { return b.id == CountingIds::nth(1); });
  ASSERT_NE(block, added.electives.end());
  // The school holds 1A once.
  EXPECT_EQ(block->participating_class_group_ids, std::vector<Uuid>{k1A});
  // The history entry read back still lists both copies of 1A, so the event stores the list as
  // sent.
  EXPECT_EQ(ok(service().list_history(id, std::nullopt, 1)).front().detail["participating_class_group_ids"].size(), 2u);
}

}  // namespace
}  // namespace quorvel_service_test
