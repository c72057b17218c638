/*
 * Lists one row per shell command for table-driven tests. Each row names a command and builds its
 * arguments from the furnished school's identifiers. It carries a count that is 0 for reads, new
 * schools and roster-store commands, 1 for commands that change the furnished school's data, and
 * left empty for delete_school. It then checks the parsed answer, with the session at hand for
 * follow-up calls. Most rows also hold a refusal: arguments that must be rejected, plus the error
 * JSON expected, built by domain_error or service_error. The helpers above the table build
 * argument fragments and look entities up in the school JSON that answers return.
 */
#include "command_rows.hpp"

#include <gtest/gtest.h>

namespace quorvel_shell::testing {
namespace {

using nlohmann::json;
using F = const FurnishedSchool&;

// An identifier that names nothing in the furnished school.
const std::string kUnknown = "00000000-0000-4000-8000-00000000ffff";

// Takes the arguments by value and sets schoolId on the copy, overwriting any schoolId already
// there, so rows only write the command-specific fields.
json in_school(F f, json arguments) {
  arguments["schoolId"] = f.school;
  return arguments;
}

// The element of `list` whose "id" is `id`.
const json& with_id(const json& school, const char* list, const std::string& id) {
  // Returns a reference into `school`, so the answer tree must outlive its use. at() throws when
  // `list` is absent, and the throw below reports a missing id, so a check fails loudly instead of
  // reading the wrong entity.
  for (const json& entity : school.at(list)) {
    if (entity.at("id") == id) return entity;
  }
  throw std::out_of_range(std::string("no ") + list + " entry " + id);
}

bool has_id(const json& school, const char* list, const std::string& id) {
  // The same scan as with_id, but for checks where absence is the expected outcome rather than an
  // error.
  for (const json& entity : school.at(list)) {
    if (entity.at("id") == id) return true;
  }
  return false;
}

const json& requirement_of(const json& school, F f, const std::string& group, const std::string& subject) {
  // Finds the group through the "group:" key and then the requirement through the "subject:" key;
  // for example, ("1A", "Maths") matches f.id("group:1A") and then f.id("subject:Maths").
  for (const json& r : with_id(school, "classGroups", f.id("group:" + group)).at("weeklySubjectRequirements")) {
    if (r.at("subjectId") == f.id("subject:" + subject)) return r;
  }
  throw std::out_of_range("no requirement " + group + " " + subject);
}

json member(F f, const std::string& group, const std::string& subject) {
  // A requirement reference as simultaneous and follows groups take it: a class group and subject
  // pair with kind "requirement".
  return {{"kind", "requirement"}, {"classGroupId", f.id("group:" + group)}, {"subjectId", f.id("subject:" + subject)}};
}

json session_pin(F f, const std::string& group, const std::string& subject, const std::string& slot) {
  // Pins one class group's subject session to a bell slot named by its "slot:" key, such as
  // "Monday 08:00".
  return {{"kind", "session"},
          {"classGroupId", f.id("group:" + group)},
          {"subjectId", f.id("subject:" + subject)},
          {"timeSlotId", f.id("slot:" + slot)}};
}

json move_maths_to_room_2(F f) {
  // Names the session by class group, subject and the slot's day and times rather than by a slot
  // identifier. apply_roster_edit expects the first stored assignment to end up in Room 2 after
  // this edit.
  return {{"kind", "moveToRoom"},
          {"session",
           {{"kind", "assignment"},
            {"classGroupId", f.id("group:1A")},
            {"subjectId", f.id("subject:Maths")},
            {"slot", {{"dayOfWeek", "Monday"}, {"start", "08:00"}, {"end", "08:55"}}}}},
          {"roomId", f.id("room:Room 2")}};
}

// A pattern with no fixed blocks; set_elective_block_block_pattern expects it back exactly as
// sent.
json spread() { return {{"kind", "spread"}}; }

using Session = const CommandSession&;
// A check that accepts any answer, for rows where success alone is what matters.
constexpr auto kNoCheck = [](const json&, F, Session) {};

}  // namespace

// Holds only the code under detail. A refusal that also carries a message needs the full literal,
// as in assign_weekly_subject_requirement.
json domain_error(const std::string& code) { return {{"kind", "domain"}, {"detail", {{"code", code}}}}; }

// For service-level refusals, where detail is plain text, such as kind "persistence" with "school
// not found".
json service_error(const std::string& kind, const std::string& detail) { return {{"kind", kind}, {"detail", detail}}; }

const std::vector<CommandRow>& command_rows() {
  // A function-local static, built on the first call and shared by every later one. The lambdas
  // receive the furnished school and the session as parameters, so the rows themselves hold no
  // per-test state.
  static const std::vector<CommandRow> rows = {
      // ---- Schools, history and versions ----
      {"list_schools", [](F) { return json::object(); }, 0,
       [](const json& a, F f, Session) {
         // Exactly one school is listed, so the furnished data folder holds only the furnished
         // school.
         ASSERT_EQ(a.size(), 1U);
         EXPECT_EQ(a[0], json({{"id", f.school}, {"name", "IES Furnished"}}));
       }},
      {"get_school",
       [](F f) {
         return json{{"id", f.school}};
       },
       0,
       [](const json& a, F f, Session) {
         EXPECT_EQ(a.at("id"), f.school);
         // The three class groups are 1A, 1B and 2A, the ones the later rows refer to;
         // add_class_group's check of four builds on this count.
         EXPECT_EQ(a.at("classGroups").size(), 3U);
       },
       Refusal{[](F) {
                 // kUnknown has the identifier shape but names no school, and the refusal is a
                 // persistence error rather than an argument error.
                 return json{{"id", kUnknown}};
               },
               service_error("persistence", "school not found")}},
      {"create_school",
       [](F) {
         // The name keeps its surrounding spaces, while the refusal below shows that a name of
         // only whitespace counts as missing.
         return json{{"name", " New "}};
       },
       0,
       [](const json& a, F, Session s) {
         EXPECT_EQ(a.at("name"), " New ");
         // Reading the school back confirms the stored name, not only the copy in the answer.
         EXPECT_EQ(s.ok("get_school", {{"id", a.at("id")}}).at("name"), " New ");
       },
       Refusal{[](F) {
                 return json{{"name", " \t"}};
               },
               service_error("invalidArgument", "name is required")}},
      {"copy_school",
       [](F f) {
         return json{{"sourceId", f.school}, {"newName", "Copy"}};
       },
       0,
       [](const json& a, F, Session s) {
         EXPECT_EQ(a.at("name"), "Copy");
         // The four furnished subjects carry over to the copy; add_subject's check of five builds
         // on the same four.
         EXPECT_EQ(s.ok("get_school", {{"id", a.at("id")}}).at("subjects").size(), 4U);
       },
       Refusal{[](F f) {
                 // " ies furnished " differs from "IES Furnished" only in letter case and outer
                 // spaces, yet it counts as the same name.
                 return json{{"sourceId", f.school}, {"newName", " ies furnished "}};
               },
               service_error("invalidArgument", "copy name must be different")}},
      {"rename_school",
       [](F f) {
         // A rename changes the furnished school, hence a count of 1, while create and copy leave
         // it untouched.
         return json{{"id", f.school}, {"newName", "Renamed"}};
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("name"), "Renamed"); },
       Refusal{[](F f) {
                 return json{{"id", f.school}, {"newName", ""}};
               },
               service_error("invalidArgument", "name is required")}},
      {"delete_school",
       [](F f) {
         return json{{"id", f.school}};
       },
       std::nullopt,
       [](const json& a, F f, Session s) {
         // The answer is JSON null, and this row gives no count. Afterwards the school cannot be
         // loaded and its saved roster results are gone too, since list_roster_results returns an
         // empty list.
         EXPECT_EQ(a, nullptr);
         EXPECT_EQ(s.refused("get_school", {{"id", f.school}}), service_error("persistence", "school not found"));
         EXPECT_EQ(s.ok("list_roster_results", {{"schoolId", f.school}}), json::array());
       },
       Refusal{[](F) {
                 return json{{"id", kUnknown}};
               },
               service_error("persistence", "school not found")}},
      {"list_school_events",
       [](F f) {
         // With limit 2 only the two latest events come back.
         return json{{"schoolId", f.school}, {"limit", 2}};
       },
       0,
       [](const json& a, F, Session s) {
         ASSERT_EQ(a.size(), 2U);
         // Events come newest first, each one version above the next, and the furnished school's
         // latest event is of type rosterSlotsPinned, recorded with actor "local".
         EXPECT_EQ(a[0].at("version").get<std::size_t>(), a[1].at("version").get<std::size_t>() + 1);
         EXPECT_EQ(a[0].at("type"), "rosterSlotsPinned");
         EXPECT_EQ(a[0].at("actor"), "local");
         (void)s;
       },
       Refusal{[](F) {
                 return json{{"schoolId", kUnknown}};
               },
               service_error("persistence", "school not found")}},
      {"describe_school_history",
       [](F f) {
         // beforeVersion 3 limits the description to earlier versions.
         return json{{"schoolId", f.school}, {"beforeVersion", 3}};
       },
       0,
       [](const json& a, F, Session) {
         ASSERT_EQ(a.size(), 2U);
         // Two entries come back, newest first: version 2 is a creation, and the entry after it
         // concerns the turn labelled Morning.
         EXPECT_EQ(a[0].at("version"), 2);
         EXPECT_EQ(a[0].at("kind"), "created");
         EXPECT_EQ(a[1].at("entity").at("label"), "Morning");
       },
       Refusal{[](F) {
                 return json{{"schoolId", kUnknown}};
               },
               service_error("persistence", "school not found")}},
      {"preview_school_version",
       [](F f) {
         return json{{"schoolId", f.school}, {"version", 1}};
       },
       0,
       [](const json& a, F, Session) {
         // At version 1 the school had only the Morning turn and no subjects.
         ASSERT_EQ(a.at("turns").size(), 1U);
         EXPECT_EQ(a.at("turns")[0].at("name"), "Morning");
         EXPECT_EQ(a.at("subjects"), json::array());
       }},
      {"revert_school_to",
       [](F f) {
         return json{{"schoolId", f.school}, {"targetVersion", 2}};
       },
       1,
       [](const json& a, F f, Session s) {
         // Reverting to version 2 restores two turns and no subjects.
         EXPECT_EQ(a.at("turns").size(), 2U);
         EXPECT_EQ(a.at("subjects"), json::array());
         // The revert appends a stateRestored event rather than dropping later ones, which is why
         // this row's count is 1.
         EXPECT_EQ(s.ok("list_school_events", {{"schoolId", f.school}, {"limit", 1}})[0].at("type"), "stateRestored");
       }},

      // ---- Departments, subjects, teachers, rooms and turns ----
      {"add_department",
       [](F f) {
         // The leading space in " Languages" is kept, as the check looks for the untrimmed name.
         return in_school(f, {{"name", " Languages"}});
       },
       1,
       [](const json& a, F, Session) {
         // Two furnished departments, Arts and Sciences, plus the new one make three.
         EXPECT_EQ(a.at("departments").size(), 3U);
         EXPECT_TRUE(std::any_of(a.at("departments").begin(), a.at("departments").end(),
                                 [](const json& d) { return d.at("name") == " Languages"; }));
       },
       Refusal{[](F f) {
                 // Sciences already exists, so the name clashes.
                 return in_school(f, {{"name", "Sciences"}});
               },
               domain_error("DuplicatedDepartmentName")}},
      {"rename_department",
       [](F f) {
         return in_school(f, {{"departmentId", f.id("department:Arts")}, {"newName", "Humanities"}});
       },
       1,
       [](const json& a, F f, Session) {
         // The department keeps its identifier through the rename.
         EXPECT_EQ(with_id(a, "departments", f.id("department:Arts")).at("name"), "Humanities");
       },
       Refusal{[](F f) {
                 return in_school(f, {{"departmentId", kUnknown}, {"newName", "Humanities"}});
               },
               domain_error("DepartmentNotFound")}},
      {"remove_department",
       [](F f) {
         // Sciences owns Maths in the furnished school.
         return in_school(f, {{"departmentId", f.id("department:Sciences")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_FALSE(has_id(a, "departments", f.id("department:Sciences")));
         // Maths survives the removal with its department cleared to null instead of being removed
         // with it.
         EXPECT_EQ(with_id(a, "subjects", f.id("subject:Maths")).at("departmentId"), nullptr);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"departmentId", kUnknown}});
               },
               domain_error("DepartmentNotFound")}},
      {"add_subject",
       [](F f) {
         return in_school(f, {{"name", "Latin"}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("subjects").size(), 5U); },
       Refusal{[](F f) {
                 // Maths already exists, so a second subject of that name is refused.
                 return in_school(f, {{"name", "Maths"}});
               },
               domain_error("DuplicatedSubjectName")}},
      {"create_subject",
       [](F f) {
         // The code " lat " is trimmed and upper-cased, and the colour and department are stored
         // as given.
         return in_school(
             f,
             {{"name", "Latin"}, {"code", " lat "}, {"color", "#112233"}, {"departmentId", f.id("department:Arts")}});
       },
       1,
       [](const json& a, F f, Session) {
         // Scans by name because the new subject's identifier comes from the session's counter and
         // is not known to the row.
         for (const json& s : a.at("subjects")) {
           if (s.at("name") != "Latin") continue;
           EXPECT_EQ(s.at("code"), "LAT");
           EXPECT_EQ(s.at("color"), "#112233");
           EXPECT_EQ(s.at("departmentId"), f.id("department:Arts"));
           return;
         }
         ADD_FAILURE() << "no subject Latin";
       },
       Refusal{[](F f) {
                 return in_school(f, {{"name", "Latin"}, {"color", ""}});
               },
               domain_error("InvalidSubjectColor")}},
      {"rename_subject",
       [](F f) {
         return in_school(f, {{"subjectId", f.id("subject:Art")}, {"newName", "Drawing"}});
       },
       1,
       [](const json& a, F f, Session) {
         // The subject keeps its identifier, so it is found by the old "subject:Art" key.
         EXPECT_EQ(with_id(a, "subjects", f.id("subject:Art")).at("name"), "Drawing");
       },
       Refusal{[](F f) {
                 return in_school(f, {{"subjectId", kUnknown}, {"newName", "Drawing"}});
               },
               domain_error("SubjectNotFound")}},
      {"remove_subject",
       [](F f) {
         return in_school(f, {{"subjectId", f.id("subject:Physics")}});
       },
       1,
       [](const json& a, F f, Session) {
         // Physics belonged to the Physics together group; with Physics gone that group goes too,
         // leaving none.
         EXPECT_FALSE(has_id(a, "subjects", f.id("subject:Physics")));
         EXPECT_EQ(a.at("simultaneousGroups"), json::array());
       },
       Refusal{[](F f) {
                 return in_school(f, {{"subjectId", kUnknown}});
               },
               domain_error("SubjectNotFound")}},
      {"set_subject_code",
       [](F f) {
         // The code "dra" is stored upper-cased as "DRA".
         return in_school(f, {{"subjectId", f.id("subject:Art")}, {"code", "dra"}});
       },
       1, [](const json& a, F f, Session) { EXPECT_EQ(with_id(a, "subjects", f.id("subject:Art")).at("code"), "DRA"); },
       Refusal{[](F f) {
                 // "MAT" is already the code of another furnished subject.
                 return in_school(f, {{"subjectId", f.id("subject:Art")}, {"code", "MAT"}});
               },
               domain_error("DuplicatedSubjectCode")}},
      {"set_subject_color",
       [](F f) {
         return in_school(f, {{"subjectId", f.id("subject:Art")}, {"color", "#AABBCC"}});
       },
       1,
       [](const json& a, F f, Session) {
         // Colours are stored in lower case: "#AABBCC" comes back as "#aabbcc".
         EXPECT_EQ(with_id(a, "subjects", f.id("subject:Art")).at("color"), "#aabbcc");
       },
       Refusal{[](F) {
                 // School and subject are both unknown, yet the error concerns the colour "red",
                 // so the colour format is checked before any lookup.
                 return json{{"schoolId", kUnknown}, {"subjectId", kUnknown}, {"color", "red"}};
               },
               domain_error("InvalidSubjectColor")}},
      {"set_subject_department",
       [](F f) {
         // With no departmentId key at all, the subject's department is cleared to null.
         return in_school(f, {{"subjectId", f.id("subject:Maths")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "subjects", f.id("subject:Maths")).at("departmentId"), nullptr);
       },
       Refusal{[](F f) {
                 // An unknown department is refused rather than stored as a dangling reference.
                 return in_school(f, {{"subjectId", f.id("subject:Maths")}, {"departmentId", kUnknown}});
               },
               domain_error("DepartmentNotFound")}},
      {"add_teacher",
       [](F f) {
         // Four furnished teachers plus Eva make the five the check expects.
         return in_school(f, {{"idCard", "55555555E"}, {"fullName", "Eva"}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("teachers").size(), 5U); },
       Refusal{[](F f) {
                 // A furnished teacher already holds this id card, so Eva cannot take it.
                 return in_school(f, {{"idCard", "11111111A"}, {"fullName", "Eva"}});
               },
               domain_error("DuplicatedTeacherIdCard")}},
      {"rename_teacher",
       [](F f) {
         return in_school(f, {{"teacherId", f.id("teacher:Ben")}, {"newName", "Benito"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "teachers", f.id("teacher:Ben")).at("fullName"), "Benito");
       },
       Refusal{[](F) {
                 // A blank name is refused before the unknown school and teacher are looked up.
                 return json{{"schoolId", kUnknown}, {"teacherId", kUnknown}, {"newName", " "}};
               },
               service_error("invalidArgument", "name is required")}},
      {"remove_teacher",
       [](F f) {
         // Ana teaches 1A Maths in the furnished school.
         return in_school(f, {{"teacherId", f.id("teacher:Ana")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_FALSE(has_id(a, "teachers", f.id("teacher:Ana")));
         // Removing Ana keeps the 1A Maths requirement and only clears its teacher.
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("teacherId"), nullptr);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"teacherId", kUnknown}});
               },
               domain_error("TeacherNotFound")}},
      {"set_teacher_id_card",
       [](F f) {
         return in_school(f, {{"teacherId", f.id("teacher:Ben")}, {"idCard", "99999999Z"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "teachers", f.id("teacher:Ben")).at("idCard"), "99999999Z");
       },
       Refusal{[](F f) {
                 // Another furnished teacher holds this card, so Ben cannot take it.
                 return in_school(f, {{"teacherId", f.id("teacher:Ben")}, {"idCard", "11111111A"}});
               },
               domain_error("DuplicatedTeacherIdCard")}},
      {"set_teacher_department",
       [](F f) {
         // An explicit null departmentId clears the teacher's department.
         return in_school(f, {{"teacherId", f.id("teacher:Ana")}, {"departmentId", nullptr}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "teachers", f.id("teacher:Ana")).at("departmentId"), nullptr);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"teacherId", f.id("teacher:Ana")}, {"departmentId", kUnknown}});
               },
               domain_error("DepartmentNotFound")}},
      {"set_teacher_turn_on_call",
       [](F f) {
         // Gives Ana two on-call duties in the Afternoon turn.
         return in_school(f, {{"teacherId", f.id("teacher:Ana")}, {"turnId", f.id("turn:Afternoon")}, {"count", 2}});
       },
       1,
       [](const json& a, F f, Session) {
         const json& ana = with_id(a, "teachers", f.id("teacher:Ana"));
         // The per-turn count is keyed by turn identifier, and weeklyOnCall comes back as 2, the
         // same as the Afternoon entry.
         EXPECT_EQ(ana.at("onCallByTurn").at(f.id("turn:Afternoon")), 2);
         EXPECT_EQ(ana.at("weeklyOnCall"), 2);
       },
       Refusal{
           [](F f) {
             // A negative on-call count is refused.
             return in_school(f, {{"teacherId", f.id("teacher:Ana")}, {"turnId", f.id("turn:Morning")}, {"count", -1}});
           },
           domain_error("InvalidTeacherWeeklyOnCall")}},
      {"add_room",
       [](F f) {
         // Studio is limited to the Music subject.
         return in_school(f, {{"name", "Studio"}, {"capacity", 12}, {"subjectIds", {f.id("subject:Music")}}});
       },
       1,
       [](const json& a, F f, Session) {
         // The new room's identifier is unknown to the row, so the room is found by name.
         for (const json& room : a.at("rooms")) {
           if (room.at("name") == "Studio") {
             EXPECT_EQ(room.at("subjectIds"), json::array({f.id("subject:Music")}));
           }
         }
         // Three furnished rooms, Room 1, Room 2 and Lab, plus Studio make four.
         EXPECT_EQ(a.at("rooms").size(), 4U);
       },
       Refusal{[](F f) {
                 // A capacity of 0 is refused, as is -5 in set_room_capacity.
                 return in_school(f, {{"name", "Studio"}, {"capacity", 0}, {"subjectIds", json::array()}});
               },
               domain_error("InvalidRoomCapacity")}},
      {"rename_room",
       [](F f) {
         return in_school(f, {{"roomId", f.id("room:Lab")}, {"newName", "Science lab"}});
       },
       1,
       [](const json& a, F f, Session) { EXPECT_EQ(with_id(a, "rooms", f.id("room:Lab")).at("name"), "Science lab"); },
       Refusal{[](F f) {
                 // Room 1 is already taken by another room.
                 return in_school(f, {{"roomId", f.id("room:Lab")}, {"newName", "Room 1"}});
               },
               domain_error("DuplicatedRoomName")}},
      {"remove_room",
       [](F f) {
         // Room 2 is also the target room of the roster edit rows below.
         return in_school(f, {{"roomId", f.id("room:Room 2")}});
       },
       1, [](const json& a, F f, Session) { EXPECT_FALSE(has_id(a, "rooms", f.id("room:Room 2"))); },
       Refusal{[](F f) {
                 return in_school(f, {{"roomId", kUnknown}});
               },
               domain_error("RoomNotFound")}},
      {"set_room_capacity",
       [](F f) {
         // Lab's capacity changes to 24.
         return in_school(f, {{"roomId", f.id("room:Lab")}, {"capacity", 24}});
       },
       1, [](const json& a, F f, Session) { EXPECT_EQ(with_id(a, "rooms", f.id("room:Lab")).at("capacity"), 24); },
       Refusal{[](F f) {
                 return in_school(f, {{"roomId", f.id("room:Lab")}, {"capacity", -5}});
               },
               domain_error("InvalidRoomCapacity")}},
      {"set_room_subjects",
       [](F f) {
         // An empty list is accepted and leaves Lab open to no particular subject.
         return in_school(f, {{"roomId", f.id("room:Lab")}, {"subjectIds", json::array()}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "rooms", f.id("room:Lab")).at("subjectIds"), json::array());
       },
       Refusal{[](F f) {
                 // An unknown identifier among the subjects is refused.
                 return in_school(f, {{"roomId", f.id("room:Lab")}, {"subjectIds", {kUnknown}}});
               },
               domain_error("SubjectNotFound")}},
      {"add_turn",
       [](F f) {
         // "  Evening " is trimmed to "Evening" and appended last, unlike school and department
         // names, which keep their spaces.
         return in_school(f, {{"name", "  Evening "}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("turns").back().at("name"), "Evening"); },
       Refusal{[](F) {
                 // A blank name is refused before the unknown school is looked up.
                 return json{{"schoolId", kUnknown}, {"name", "   "}};
               },
               service_error("invalidArgument", "name is required")}},
      {"rename_turn",
       [](F f) {
         // " Late " is trimmed to "Late" as well.
         return in_school(f, {{"turnId", f.id("turn:Afternoon")}, {"newName", " Late "}});
       },
       1,
       [](const json& a, F f, Session) { EXPECT_EQ(with_id(a, "turns", f.id("turn:Afternoon")).at("name"), "Late"); },
       Refusal{[](F f) {
                 return in_school(f, {{"turnId", kUnknown}, {"newName", "Late"}});
               },
               domain_error("TurnNotFound")}},
      {"remove_turn",
       [](F f) {
         // The Afternoon turn is removed by its identifier.
         return in_school(f, {{"turnId", f.id("turn:Afternoon")}});
       },
       1, [](const json& a, F f, Session) { EXPECT_FALSE(has_id(a, "turns", f.id("turn:Afternoon"))); },
       Refusal{[](F f) {
                 return in_school(f, {{"turnId", kUnknown}});
               },
               domain_error("TurnNotFound")}},
      {"reorder_turns",
       [](F f) {
         // The given order becomes the turns' order, so Afternoon comes first.
         return in_school(f, {{"orderedIds", {f.id("turn:Afternoon"), f.id("turn:Morning")}}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("turns")[0].at("name"), "Afternoon"); }},

      // ---- The bell schedule, class groups, slot blocks and avoidances ----
      {"add_time_slot",
       [](F f) {
         // "9:5" is accepted and padded to "09:05".
         return in_school(f, {{"dayOfWeek", "Saturday"},
                              {"startTime", "9:5"},
                              {"endTime", "10:00"},
                              {"onCallTeachersRequired", 0},
                              {"kind", "Class"}});
       },
       1,
       [](const json& a, F, Session) {
         // One new slot on top of the furnished bell schedule makes 21, so the furnished schedule
         // holds 20.
         EXPECT_EQ(a.at("bellSchedule").size(), 21U);
         EXPECT_TRUE(std::any_of(a.at("bellSchedule").begin(), a.at("bellSchedule").end(), [](const json& s) {
           return s.at("dayOfWeek") == "Saturday" && s.at("startTime") == "09:05";
         }));
       },
       Refusal{[](F) {
                 // 24:00 is not a valid start, and this format check runs before the unknown
                 // school is looked up.
                 return json{{"schoolId", kUnknown}, {"dayOfWeek", "Monday"},       {"startTime", "24:00"},
                             {"endTime", "25:00"},   {"onCallTeachersRequired", 0}, {"kind", "Class"}};
               },
               service_error("invalidArgument", "start_time must be HH:MM")}},
      {"add_time_slot_to_days",
       [](F f) {
         // Saturday is listed twice, yet the check expects 22, two above the furnished 20, so a
         // repeated day adds one slot.
         return in_school(f, {{"days", {"Monday", "Saturday", "Saturday"}},
                              {"startTime", "12:00"},
                              {"endTime", "12:55"},
                              {"onCallTeachersRequired", 0},
                              {"kind", "Class"}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("bellSchedule").size(), 22U); },
       Refusal{[](F f) {
                 // An end of 11:00 before a start of 12:00 is refused.
                 return in_school(f, {{"days", {"Monday"}},
                                      {"startTime", "12:00"},
                                      {"endTime", "11:00"},
                                      {"onCallTeachersRequired", 0},
                                      {"kind", "Class"}});
               },
               domain_error("InvalidTimeSlotRange")}},
      {"remove_time_slot",
       [](F f) {
         // The furnished schedule has a Friday 10:30 slot that other data refers to.
         return in_school(f, {{"timeSlotId", f.id("slot:Friday 10:30")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_FALSE(has_id(a, "bellSchedule", f.id("slot:Friday 10:30")));
         // The only teacher avoidance was on Friday 10:30 and goes with the slot.
         EXPECT_EQ(a.at("teacherSlotAvoidances"), json::array());
       },
       Refusal{[](F f) {
                 return in_school(f, {{"timeSlotId", kUnknown}});
               },
               domain_error("TimeSlotNotFound")}},
      {"copy_day_time_slots",
       [](F f) {
         // Copies Monday's slots onto Saturday. The check of 24 against the furnished 20 implies
         // four Monday slots.
         return in_school(f, {{"fromDay", "Monday"}, {"toDays", {"Saturday"}}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("bellSchedule").size(), 24U); }},
      {"set_time_slot_on_call_teachers_required",
       [](F f) {
         return in_school(f, {{"timeSlotId", f.id("slot:Monday 10:00")}, {"onCallTeachersRequired", 0}});
       },
       1,
       [](const json& a, F f, Session) {
         // Zero required on-call teachers is allowed, while -1 below is refused.
         EXPECT_EQ(with_id(a, "bellSchedule", f.id("slot:Monday 10:00")).at("onCallTeachersRequired"), 0);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"timeSlotId", f.id("slot:Monday 10:00")}, {"onCallTeachersRequired", -1}});
               },
               domain_error("InvalidOnCallCount")}},
      {"set_time_slot_turn",
       [](F f) {
         // Moves the Monday 08:00 slot into the Afternoon turn.
         return in_school(f, {{"timeSlotId", f.id("slot:Monday 08:00")}, {"turnId", f.id("turn:Afternoon")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "bellSchedule", f.id("slot:Monday 08:00")).at("turnId"), f.id("turn:Afternoon"));
       },
       Refusal{[](F f) {
                 return in_school(f, {{"timeSlotId", f.id("slot:Monday 08:00")}, {"turnId", kUnknown}});
               },
               domain_error("TurnNotFound")}},
      {"set_time_slots_turn",
       [](F f) {
         // No turnId is sent.
         return in_school(f, {{"timeSlotIds", {f.id("slot:Monday 08:00"), f.id("slot:Tuesday 08:00")}}});
       },
       1,
       [](const json& a, F f, Session) {
         // Without turnId the listed slots lose their turn, as the Tuesday slot shows.
         EXPECT_EQ(with_id(a, "bellSchedule", f.id("slot:Tuesday 08:00")).at("turnId"), nullptr);
       },
       Refusal{[](F f) {
                 // One unknown slot in the list refuses the whole command.
                 return in_school(f, {{"timeSlotIds", {kUnknown}}, {"turnId", nullptr}});
               },
               domain_error("TimeSlotNotFound")}},
      {"add_class_group",
       [](F f) {
         // 100 students is accepted and 101 refused, so 100 is the upper bound;
         // set_class_group_size accepts 1 and refuses 0.
         return in_school(f, {{"name", "2B"}, {"numberOfStudents", 100}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("classGroups").size(), 4U); },
       Refusal{[](F f) {
                 return in_school(f, {{"name", "2B"}, {"numberOfStudents", 101}});
               },
               domain_error("InvalidNumberOfStudents")}},
      {"rename_class_group",
       [](F f) {
         return in_school(f, {{"classGroupId", f.id("group:2A")}, {"newName", "2C"}});
       },
       1, [](const json& a, F f, Session) { EXPECT_EQ(with_id(a, "classGroups", f.id("group:2A")).at("name"), "2C"); },
       Refusal{[](F f) {
                 // 1A is already taken by another group.
                 return in_school(f, {{"classGroupId", f.id("group:2A")}, {"newName", "1A"}});
               },
               domain_error("DuplicatedClassGroupName")}},
      {"remove_class_group",
       [](F f) {
         // 1B owns the furnished roster pin.
         return in_school(f, {{"classGroupId", f.id("group:1B")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_FALSE(has_id(a, "classGroups", f.id("group:1B")));
         // The only roster pin belonged to 1B and is removed with the group.
         EXPECT_EQ(a.at("rosterPins"), json::array());
       },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", kUnknown}});
               },
               domain_error("ClassGroupNotFound")}},
      {"set_class_group_size",
       [](F f) {
         // One student is the smallest size accepted.
         return in_school(f, {{"classGroupId", f.id("group:2A")}, {"numberOfStudents", 1}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "classGroups", f.id("group:2A")).at("numberOfStudents"), 1);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", f.id("group:2A")}, {"numberOfStudents", 0}});
               },
               domain_error("InvalidNumberOfStudents")}},
      {"set_class_group_preferred_room",
       [](F f) {
         return in_school(f, {{"classGroupId", f.id("group:2A")}, {"roomId", f.id("room:Room 1")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "classGroups", f.id("group:2A")).at("preferredRoomId"), f.id("room:Room 1"));
       },
       Refusal{[](F f) {
                 // Lab is tied to specific subjects, so it cannot be a group's preferred room.
                 return in_school(f, {{"classGroupId", f.id("group:2A")}, {"roomId", f.id("room:Lab")}});
               },
               domain_error("PreferredRoomSubjectSpecific")}},
      {"block_class_group_slot",
       [](F f) {
         // 2A already has one block, on Friday 10:30 as unblock_class_group_slot shows, so
         // blocking Monday 08:00 makes two.
         return in_school(f, {{"classGroupId", f.id("group:2A")}, {"timeSlotId", f.id("slot:Monday 08:00")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("classGroupSlotBlocks").size(), 2U); },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", f.id("group:2A")}, {"timeSlotId", kUnknown}});
               },
               domain_error("TimeSlotNotFound")}},
      {"unblock_class_group_slot",
       [](F f) {
         // Unblocking 2A's only blocked slot leaves none.
         return in_school(f, {{"classGroupId", f.id("group:2A")}, {"timeSlotId", f.id("slot:Friday 10:30")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("classGroupSlotBlocks"), json::array()); },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", kUnknown}, {"timeSlotId", f.id("slot:Friday 10:30")}});
               },
               domain_error("ClassGroupNotFound")}},
      {"set_class_group_slot_blocks",
       [](F f) {
         // An empty slot list adds no block and leaves the existing one in place.
         return in_school(f, {{"classGroupId", f.id("group:2A")}, {"timeSlotIds", json::array()}, {"blocked", true}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("classGroupSlotBlocks").size(), 1U); },
       Refusal{
           [](F f) {
             // An unknown slot in the list is refused.
             return in_school(f, {{"classGroupId", f.id("group:2A")}, {"timeSlotIds", {kUnknown}}, {"blocked", true}});
           },
           domain_error("TimeSlotNotFound")}},
      {"set_teacher_slot_avoidance",
       [](F f) {
         // Ben's Friday 10:30 avoidance is the only furnished one, so Ana's Blocked entry makes
         // two.
         return in_school(
             f, {{"teacherId", f.id("teacher:Ana")}, {"timeSlotId", f.id("slot:Monday 08:00")}, {"level", "Blocked"}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("teacherSlotAvoidances").size(), 2U); },
       Refusal{[](F f) {
                 return in_school(
                     f, {{"teacherId", kUnknown}, {"timeSlotId", f.id("slot:Monday 08:00")}, {"level", "Soft"}});
               },
               domain_error("TeacherNotFound")}},
      {"set_teacher_slot_avoidances",
       [](F f) {
         // With no level given, the listed slots are cleared for Ben, which removes the only
         // avoidance.
         return in_school(f, {{"teacherId", f.id("teacher:Ben")}, {"timeSlotIds", {f.id("slot:Friday 10:30")}}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("teacherSlotAvoidances"), json::array()); },
       Refusal{[](F f) {
                 return in_school(
                     f, {{"teacherId", f.id("teacher:Ben")}, {"timeSlotIds", {kUnknown}}, {"level", "Strong"}});
               },
               domain_error("TimeSlotNotFound")}},
      {"clear_teacher_slot_avoidance",
       [](F f) {
         // Clearing Ben's Friday 10:30 avoidance leaves none.
         return in_school(f, {{"teacherId", f.id("teacher:Ben")}, {"timeSlotId", f.id("slot:Friday 10:30")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("teacherSlotAvoidances"), json::array()); },
       Refusal{[](F f) {
                 return in_school(f, {{"teacherId", f.id("teacher:Ben")}, {"timeSlotId", kUnknown}});
               },
               domain_error("TimeSlotNotFound")}},

      // ---- Class assignments and elective blocks ----
      {"assign_weekly_subject_requirement",
       [](F f) {
         // Sets 2A Maths to 4 weekly slots, creating or updating that requirement.
         return in_school(
             f, {{"classGroupId", f.id("group:2A")}, {"subjectId", f.id("subject:Maths")}, {"weeklySlots", 4}});
       },
       1,
       [](const json& a, F f, Session) { EXPECT_EQ(requirement_of(a, f, "2A", "Maths").at("weeklySlotsRequired"), 4); },
       Refusal{[](F f) {
                 // 1A Physics belongs to the Physics together group, so its weekly slots cannot
                 // change on their own. This refusal also names the group under message, so its
                 // expected JSON is written out in full.
                 return in_school(
                     f,
                     {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Physics")}, {"weeklySlots", 3}});
               },
               json{{"kind", "domain"},
                    {"detail",
                     {{"code", "RequirementLockedBySimultaneousGroup"},
                      {"message", {{"groupName", "Physics together"}}}}}}}},
      {"remove_weekly_subject_requirement",
       [](F f) {
         // 1A starts with two requirements, Maths and Physics.
         return in_school(f, {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Maths")}});
       },
       1,
       [](const json& a, F f, Session) {
         // Only Physics remains for 1A.
         EXPECT_EQ(with_id(a, "classGroups", f.id("group:1A")).at("weeklySubjectRequirements").size(), 1U);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", kUnknown}, {"subjectId", f.id("subject:Maths")}});
               },
               domain_error("ClassGroupNotFound")}},
      {"set_subject_requirement_block_pattern",
       [](F f) {
         // Blocks of 2 and 1 sum to 3, the weekly slots of 1A Maths.
         return in_school(f, {{"classGroupId", f.id("group:1A")},
                              {"subjectId", f.id("subject:Maths")},
                              {"blockPattern", {{"kind", "fixedBlocks"}, {"blocks", {2, 1}}}}});
       },
       1,
       [](const json& a, F f, Session) {
         // The stored pattern gains an empty gaps list.
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("blockPattern"),
                   json({{"kind", "fixedBlocks"}, {"blocks", {2, 1}}, {"gaps", json::array()}}));
       },
       Refusal{[](F f) {
                 // Blocks of 2 and 2 sum to 4, which does not match, so the pattern is refused.
                 return in_school(f, {{"classGroupId", f.id("group:1A")},
                                      {"subjectId", f.id("subject:Maths")},
                                      {"blockPattern", {{"kind", "fixedBlocks"}, {"blocks", {2, 2}}}}});
               },
               domain_error("FixedBlocksSumMismatch")}},
      {"assign_teacher_to_class_group",
       [](F f) {
         // Gives 1B Maths a teacher, Ben.
         return in_school(f, {{"classGroupId", f.id("group:1B")},
                              {"subjectId", f.id("subject:Maths")},
                              {"teacherId", f.id("teacher:Ben")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(requirement_of(a, f, "1B", "Maths").at("teacherId"), f.id("teacher:Ben"));
       },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", f.id("group:1B")},
                                      {"subjectId", f.id("subject:Maths")},
                                      {"teacherId", kUnknown}});
               },
               domain_error("TeacherNotFound")}},
      {"remove_teacher_from_class_group",
       [](F f) {
         // Removes Ana from all of 1A's requirements.
         return in_school(f, {{"classGroupId", f.id("group:1A")}, {"teacherId", f.id("teacher:Ana")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("teacherId"), nullptr);
         // Removing Ana from 1A clears both the teacher and the co-teacher on 1A Maths.
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("coTeacherId"), nullptr);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"classGroupId", f.id("group:1A")}, {"teacherId", kUnknown}});
               },
               domain_error("TeacherNotFound")}},
      {"remove_teacher_from_class_group_subject",
       [](F f) {
         return in_school(f, {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Physics")}});
       },
       1,
       [](const json& a, F f, Session) { EXPECT_EQ(requirement_of(a, f, "1A", "Physics").at("teacherId"), nullptr); },
       Refusal{[](F f) {
                 // Art is not required in 1A, so there is no teacher to remove.
                 return in_school(f, {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Art")}});
               },
               domain_error("SubjectNotRequiredInClassGroup")}},
      {"assign_co_teacher_to_class_group",
       [](F f) {
         // Carla becomes co-teacher of 1A Physics.
         return in_school(f, {{"classGroupId", f.id("group:1A")},
                              {"subjectId", f.id("subject:Physics")},
                              {"coTeacherId", f.id("teacher:Carla")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(requirement_of(a, f, "1A", "Physics").at("coTeacherId"), f.id("teacher:Carla"));
       },
       Refusal{[](F f) {
                 // Ben is the primary teacher of 1A Physics, so he cannot also be its co-teacher.
                 return in_school(f, {{"classGroupId", f.id("group:1A")},
                                      {"subjectId", f.id("subject:Physics")},
                                      {"coTeacherId", f.id("teacher:Ben")}});
               },
               domain_error("CoTeacherSameAsPrimary")}},
      {"remove_co_teacher_from_class_group",
       [](F f) {
         return in_school(f, {{"classGroupId", f.id("group:1A")}, {"subjectId", f.id("subject:Maths")}});
       },
       1,
       [](const json& a, F f, Session) {
         // Only the co-teacher goes, and Ana stays as teacher.
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("coTeacherId"), nullptr);
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("teacherId"), f.id("teacher:Ana"));
       }},
      {"copy_class_group_assignments",
       [](F f) {
         // Copies 1A's assignments to 2A.
         return in_school(f, {{"fromClassGroupId", f.id("group:1A")}, {"toClassGroupIds", {f.id("group:2A")}}});
       },
       1,
       [](const json& a, F f, Session) {
         // 2A Maths comes out with no teacher, although Ana teaches 1A Maths.
         EXPECT_EQ(requirement_of(a, f, "2A", "Maths").at("teacherId"), nullptr);
         // 2A joins the Options block, taking its participants to three.
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("participatingClassGroupIds").size(), 3U);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"fromClassGroupId", kUnknown}, {"toClassGroupIds", {f.id("group:2A")}}});
               },
               domain_error("ClassGroupNotFound")}},
      {"clear_class_assignments", [](F f) { return in_school(f, json::object()); }, 1,
       [](const json& a, F f, Session) {
         // Both class requirement teachers and elective subject teachers are cleared.
         EXPECT_EQ(requirement_of(a, f, "1A", "Maths").at("teacherId"), nullptr);
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("subjectAssignments")[0].at("teacherId"), nullptr);
       }},
      {"add_elective_block",
       [](F f) {
         // 2A is listed twice, and the subject assignment has no teacherId.
         return in_school(f, {{"name", "Second options"},
                              {"subjectAssignments", {{{"subjectId", f.id("subject:Art")}}}},
                              {"participatingClassGroupIds", {f.id("group:2A"), f.id("group:2A")}},
                              {"weeklySlotsRequired", 1}});
       },
       1,
       [](const json& a, F f, Session) {
         // The new block's identifier is not known to the row, so it is found by name.
         for (const json& block : a.at("electives")) {
           if (block.at("name") != "Second options") continue;
           // The repeated 2A is stored once, and the missing teacherId becomes null.
           EXPECT_EQ(block.at("participatingClassGroupIds"), json::array({f.id("group:2A")}));
           EXPECT_EQ(block.at("subjectAssignments")[0].at("teacherId"), nullptr);
           return;
         }
         ADD_FAILURE() << "no block Second options";
       },
       Refusal{[](F f) {
                 // Options is the name of the furnished block, so it clashes.
                 return in_school(f, {{"name", "Options"},
                                      {"subjectAssignments", {{{"subjectId", f.id("subject:Art")}}}},
                                      {"participatingClassGroupIds", {f.id("group:2A")}},
                                      {"weeklySlotsRequired", 1}});
               },
               domain_error("DuplicatedElectiveBlockName")}},
      {"rename_elective_block",
       [](F f) {
         return in_school(f, {{"blockId", f.id("block:Options")}, {"newName", "Optatives"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("name"), "Optatives");
       },
       Refusal{[](F) {
                 // A blank name is refused before the unknown school and block are looked up.
                 return json{{"schoolId", kUnknown}, {"blockId", kUnknown}, {"newName", "  "}};
               },
               service_error("invalidArgument", "name is required")}},
      {"remove_elective_block",
       [](F f) {
         // Options is the only furnished block, so none remain after its removal.
         return in_school(f, {{"blockId", f.id("block:Options")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("electives"), json::array()); },
       Refusal{[](F f) {
                 return in_school(f, {{"blockId", kUnknown}});
               },
               domain_error("ElectiveBlockNotFound")}},
      {"set_elective_block_subjects",
       [](F f) {
         // Replaces the block's subjects with Music alone, without a teacher.
         return in_school(f,
                          {{"blockId", f.id("block:Options")},
                           {"subjectAssignments", {{{"subjectId", f.id("subject:Music")}, {"teacherId", nullptr}}}}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("subjectAssignments").size(), 1U);
       },
       Refusal{[](F f) {
                 // A block must keep at least one subject; an empty participant list is likewise
                 // refused below.
                 return in_school(f, {{"blockId", f.id("block:Options")}, {"subjectAssignments", json::array()}});
               },
               domain_error("ElectiveBlockRequiresSubjects")}},
      {"set_elective_block_participants",
       [](F f) {
         // Leaves 2A as the block's only participant.
         return in_school(f, {{"blockId", f.id("block:Options")}, {"participatingClassGroupIds", {f.id("group:2A")}}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("participatingClassGroupIds"),
                   json::array({f.id("group:2A")}));
       },
       Refusal{
           [](F f) {
             return in_school(f, {{"blockId", f.id("block:Options")}, {"participatingClassGroupIds", json::array()}});
           },
           domain_error("ElectiveBlockRequiresParticipants")}},
      {"set_elective_block_weekly_slots",
       [](F f) {
         return in_school(f, {{"blockId", f.id("block:Options")}, {"weeklySlotsRequired", 3}});
       },
       1,
       [](const json& a, F f, Session) {
         // The weekly slots are stored as sent.
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("weeklySlotsRequired"), 3);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"blockId", kUnknown}, {"weeklySlotsRequired", 3}});
               },
               domain_error("ElectiveBlockNotFound")}},
      {"set_elective_block_block_pattern",
       [](F f) {
         return in_school(f, {{"blockId", f.id("block:Options")}, {"blockPattern", spread()}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("blockPattern"), spread());
       },
       Refusal{[](F f) {
                 // A single block of 1 does not match the block's weekly slots.
                 return in_school(f, {{"blockId", f.id("block:Options")},
                                      {"blockPattern", {{"kind", "fixedBlocks"}, {"blocks", {1}}}}});
               },
               domain_error("FixedBlocksSumMismatch")}},
      {"set_elective_block_subject_teacher",
       [](F f) {
         // Without teacherId, Music's teacher is cleared; Music is the block's first subject
         // assignment.
         return in_school(f, {{"blockId", f.id("block:Options")}, {"subjectId", f.id("subject:Music")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("subjectAssignments")[0].at("teacherId"), nullptr);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"blockId", f.id("block:Options")},
                                      {"subjectId", f.id("subject:Music")},
                                      {"teacherId", kUnknown}});
               },
               domain_error("TeacherNotFound")}},
      {"assign_co_teacher_to_elective_subject",
       [](F f) {
         // Ana becomes co-teacher of Music in the Options block.
         return in_school(f, {{"blockId", f.id("block:Options")},
                              {"subjectId", f.id("subject:Music")},
                              {"coTeacherId", f.id("teacher:Ana")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "electives", f.id("block:Options")).at("subjectAssignments")[0].at("coTeacherId"),
                   f.id("teacher:Ana"));
       },
       Refusal{[](F f) {
                 // Maths is not one of the block's subjects.
                 return in_school(f, {{"blockId", f.id("block:Options")},
                                      {"subjectId", f.id("subject:Maths")},
                                      {"coTeacherId", f.id("teacher:Ana")}});
               },
               domain_error("ElectiveBlockSubjectNotInBlock")}},
      {"remove_co_teacher_from_elective_subject",
       [](F f) { return in_school(f, {{"blockId", f.id("block:Options")}, {"subjectId", f.id("subject:Art")}}); }, 1,
       kNoCheck,
       Refusal{[](F f) {
                 // An unknown block is refused.
                 return in_school(f, {{"blockId", kUnknown}, {"subjectId", f.id("subject:Art")}});
               },
               domain_error("ElectiveBlockNotFound")}},

      // ---- Complementary activities, groups, pins and objectives ----
      {"add_complementary_activity",
       [](F f) {
         // One furnished activity, Meeting, plus Tutoring makes two.
         return in_school(f, {{"name", "Tutoring"}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("complementaryActivities").size(), 2U); },
       Refusal{[](F) {
                 // An empty name is refused before the unknown school is looked up.
                 return json{{"schoolId", kUnknown}, {"name", ""}};
               },
               service_error("invalidArgument", "name is required")}},
      {"create_complementary_activity",
       [](F f) {
         // Independent scheduling, specific participants, a blank code and a null colour.
         return in_school(f, {{"name", "Duty"},
                              {"code", "  "},
                              {"color", nullptr},
                              {"weeklyHours", 2},
                              {"allTeachers", false},
                              {"teacherIds", {f.id("teacher:Ben")}},
                              {"together", false},
                              {"countsAsTeachingLoad", true}});
       },
       1,
       [](const json& a, F f, Session) {
         for (const json& activity : a.at("complementaryActivities")) {
           if (activity.at("name") != "Duty") continue;
           EXPECT_EQ(activity.at("weeklyHours"), 2);
           EXPECT_EQ(activity.at("countsAsTeachingLoad"), true);
           // together false yields scheduling "independent", and allTeachers false with a teacher
           // list yields specific participants.
           EXPECT_EQ(activity.at("scheduling"), "independent");
           EXPECT_EQ(activity.at("participants"), json({{"kind", "specific"}, {"teacherIds", {f.id("teacher:Ben")}}}));
           return;
         }
         ADD_FAILURE() << "no activity Duty";
       },
       Refusal{[](F) {
                 // The colour "red" is refused before the unknown school is looked up, even with
                 // every other field valid.
                 return json{{"schoolId", kUnknown}, {"name", "Duty"},
                             {"color", "red"},       {"weeklyHours", 2},
                             {"allTeachers", true},  {"teacherIds", json::array()},
                             {"together", true},     {"countsAsTeachingLoad", true}};
               },
               domain_error("InvalidSubjectColor")}},
      {"rename_complementary_activity",
       [](F f) {
         return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"name", "Staff meeting"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("name"), "Staff meeting");
       },
       Refusal{[](F f) {
                 // An unknown activity is refused.
                 return in_school(f, {{"activityId", kUnknown}, {"name", "Staff meeting"}});
               },
               domain_error("ComplementaryActivityNotFound")}},
      {"remove_complementary_activity",
       [](F f) {
         return in_school(f, {{"activityId", f.id("activity:Meeting")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("complementaryActivities"), json::array()); },
       Refusal{[](F f) {
                 return in_school(f, {{"activityId", kUnknown}});
               },
               domain_error("ComplementaryActivityNotFound")}},
      {"set_complementary_activity_code",
       [](F f) {
         // "mtg" is stored upper-cased as "MTG".
         return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"code", "mtg"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("code"), "MTG");
       },
       Refusal{[](F f) {
                 // "12" is refused as an activity code.
                 return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"code", "12"}});
               },
               domain_error("InvalidComplementaryActivityCode")}},
      {"set_complementary_activity_color",
       [](F f) {
         return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"color", "#010203"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("color"), "#010203");
       },
       Refusal{[](F f) {
                 // The activity is unknown but the colour "blue" is invalid, and the colour error
                 // wins, so the format is checked first.
                 return in_school(f, {{"activityId", kUnknown}, {"color", "blue"}});
               },
               domain_error("InvalidSubjectColor")}},
      {"set_complementary_activity_counts_as_teaching_load",
       [](F f) {
         // Makes Meeting count as teaching load.
         return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"countsAsTeachingLoad", true}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("countsAsTeachingLoad"), true);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"activityId", kUnknown}, {"countsAsTeachingLoad", true}});
               },
               domain_error("ComplementaryActivityNotFound")}},
      {"set_complementary_activity_participants",
       [](F f) {
         // Switches Meeting from its furnished participants to Carla alone.
         return in_school(f, {{"activityId", f.id("activity:Meeting")},
                              {"allTeachers", false},
                              {"teacherIds", {f.id("teacher:Carla")}}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("participants"),
                   json({{"kind", "specific"}, {"teacherIds", {f.id("teacher:Carla")}}}));
       },
       Refusal{[](F f) {
                 // An unknown teacher among the participants is refused.
                 return in_school(
                     f, {{"activityId", f.id("activity:Meeting")}, {"allTeachers", false}, {"teacherIds", {kUnknown}}});
               },
               domain_error("TeacherNotFound")}},
      {"set_complementary_activity_scheduling",
       [](F f) {
         // together false switches Meeting to independent scheduling.
         return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"together", false}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("scheduling"), "independent");
       },
       Refusal{[](F f) {
                 return in_school(f, {{"activityId", kUnknown}, {"together", false}});
               },
               domain_error("ComplementaryActivityNotFound")}},
      {"set_complementary_activity_weekly_hours",
       [](F f) {
         return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"weeklyHours", 3}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "complementaryActivities", f.id("activity:Meeting")).at("weeklyHours"), 3);
       },
       Refusal{[](F f) {
                 // Negative weekly hours are refused.
                 return in_school(f, {{"activityId", f.id("activity:Meeting")}, {"weeklyHours", -1}});
               },
               domain_error("InvalidComplementaryWeeklyHours")}},
      {"add_simultaneous_group",
       [](F f) {
         // 1A Maths and 1B Maths can run together, and one furnished group plus this one makes
         // two.
         return in_school(
             f, {{"name", "Maths together"}, {"members", {member(f, "1A", "Maths"), member(f, "1B", "Maths")}}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("simultaneousGroups").size(), 2U); },
       Refusal{[](F f) {
                 // A single member is refused.
                 return in_school(f, {{"name", "Alone"}, {"members", {member(f, "1A", "Maths")}}});
               },
               domain_error("SimultaneousGroupRequiresTwoMembers")}},
      {"rename_simultaneous_group",
       [](F f) {
         return in_school(f, {{"groupId", f.id("simultaneous:Physics together")}, {"newName", "Physics"}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "simultaneousGroups", f.id("simultaneous:Physics together")).at("name"), "Physics");
       },
       Refusal{[](F) {
                 // A blank name is refused before the unknown school and group are looked up.
                 return json{{"schoolId", kUnknown}, {"groupId", kUnknown}, {"newName", " "}};
               },
               service_error("invalidArgument", "name is required")}},
      {"remove_simultaneous_group",
       [](F f) {
         return in_school(f, {{"groupId", f.id("simultaneous:Physics together")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("simultaneousGroups"), json::array()); },
       Refusal{[](F f) {
                 return in_school(f, {{"groupId", kUnknown}});
               },
               domain_error("SimultaneousGroupNotFound")}},
      {"set_simultaneous_group_members",
       [](F f) {
         // Replaces Physics together's members with the two Maths requirements.
         return in_school(f, {{"groupId", f.id("simultaneous:Physics together")},
                              {"members", {member(f, "1A", "Maths"), member(f, "1B", "Maths")}}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "simultaneousGroups", f.id("simultaneous:Physics together")).at("members")[0],
                   member(f, "1A", "Maths"));
       },
       Refusal{[](F f) {
                 // 1A Maths and 1A Physics differ in weekly slot count, so they cannot be
                 // simultaneous.
                 return in_school(f, {{"groupId", f.id("simultaneous:Physics together")},
                                      {"members", {member(f, "1A", "Maths"), member(f, "1A", "Physics")}}});
               },
               domain_error("SimultaneousMembersSlotCountMismatch")}},
      {"set_simultaneous_group_pattern",
       [](F f) {
         // A single block of 2 for the whole group.
         return in_school(f, {{"groupId", f.id("simultaneous:Physics together")},
                              {"blockPattern", {{"kind", "fixedBlocks"}, {"blocks", {2}}}}});
       },
       1,
       [](const json& a, F f, Session) {
         // The pattern set on the group shows up on its members' requirements, such as 1B Physics.
         EXPECT_EQ(requirement_of(a, f, "1B", "Physics").at("blockPattern").at("kind"), "fixedBlocks");
       },
       Refusal{[](F f) {
                 return in_school(f, {{"groupId", kUnknown}, {"blockPattern", spread()}});
               },
               domain_error("SimultaneousGroupNotFound")}},
      {"add_follows_group",
       [](F f) {
         // 1A Physics before 1A Maths, the reverse of the furnished follows group.
         return in_school(f, {{"name", "Physics then Maths"},
                              {"before", member(f, "1A", "Physics")},
                              {"after", member(f, "1A", "Maths")},
                              {"allowBreak", true}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("followsGroups").size(), 2U); },
       Refusal{[](F f) {
                 // The members must share a class group, so 1A followed by 1B is refused.
                 return in_school(f, {{"name", "Across"},
                                      {"before", member(f, "1A", "Physics")},
                                      {"after", member(f, "1B", "Maths")},
                                      {"allowBreak", true}});
               },
               domain_error("FollowsMembersMustShareClassGroup")}},
      {"rename_follows_group",
       [](F f) {
         return in_school(f, {{"groupId", f.id("follows:Maths then Physics")}, {"newName", "Chained"}});
       },
       1,
       [](const json& a, F f, Session) {
         // The group keeps its identifier through the rename.
         EXPECT_EQ(with_id(a, "followsGroups", f.id("follows:Maths then Physics")).at("name"), "Chained");
       },
       Refusal{[](F f) {
                 return in_school(f, {{"groupId", kUnknown}, {"newName", "Chained"}});
               },
               domain_error("FollowsGroupNotFound")}},
      {"remove_follows_group",
       [](F f) {
         return in_school(f, {{"groupId", f.id("follows:Maths then Physics")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("followsGroups"), json::array()); },
       Refusal{[](F f) {
                 return in_school(f, {{"groupId", kUnknown}});
               },
               domain_error("FollowsGroupNotFound")}},
      {"set_follows_group_members",
       [](F f) {
         return in_school(f, {{"groupId", f.id("follows:Maths then Physics")},
                              {"before", member(f, "1A", "Maths")},
                              {"after", member(f, "1A", "Physics")}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "followsGroups", f.id("follows:Maths then Physics")).at("before"),
                   member(f, "1A", "Maths"));
       },
       Refusal{[](F f) {
                 // A member cannot follow itself.
                 return in_school(f, {{"groupId", f.id("follows:Maths then Physics")},
                                      {"before", member(f, "1A", "Maths")},
                                      {"after", member(f, "1A", "Maths")}});
               },
               domain_error("FollowsMembersMustDiffer")}},
      {"set_follows_group_allow_break",
       [](F f) {
         return in_school(f, {{"groupId", f.id("follows:Maths then Physics")}, {"allowBreak", true}});
       },
       1,
       [](const json& a, F f, Session) {
         EXPECT_EQ(with_id(a, "followsGroups", f.id("follows:Maths then Physics")).at("allowBreak"), true);
       },
       Refusal{[](F f) {
                 return in_school(f, {{"groupId", kUnknown}, {"allowBreak", true}});
               },
               domain_error("FollowsGroupNotFound")}},
      {"pin_roster_slot",
       [](F f) {
         // Adds a Wednesday pin to the one furnished pin, making two.
         return in_school(f, {{"pin", session_pin(f, "1A", "Maths", "Wednesday 08:00")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("rosterPins").size(), 2U); },
       Refusal{[](F f) {
                 // 2A has no Maths requirement in the furnished school, so no Maths session can be
                 // pinned for it.
                 return in_school(f, {{"pin", session_pin(f, "2A", "Maths", "Monday 08:00")}});
               },
               domain_error("SubjectNotRequiredInClassGroup")}},
      {"pin_roster_slots",
       [](F f) {
         // Pinning 1A Maths on Monday 08:00 alongside the furnished pin makes two.
         return in_school(f, {{"pins", {session_pin(f, "1A", "Maths", "Monday 08:00")}}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("rosterPins").size(), 2U); },
       Refusal{[](F f) {
                 // An empty pins list is refused.
                 return in_school(f, {{"pins", json::array()}});
               },
               service_error("invalidArgument", "no pins given")}},
      {"unpin_roster_slot",
       [](F f) {
         // 1A Maths on Friday 08:00 is not pinned. Unpinning it is accepted and the one furnished
         // pin stays.
         return in_school(f, {{"pin", session_pin(f, "1A", "Maths", "Friday 08:00")}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("rosterPins").size(), 1U); }},
      {"unpin_roster_slots",
       [](F f) {
         // The furnished pin is 1B Maths on Tuesday 08:00, so unpinning it leaves none.
         return in_school(f, {{"pins", {session_pin(f, "1B", "Maths", "Tuesday 08:00")}}});
       },
       1, [](const json& a, F, Session) { EXPECT_EQ(a.at("rosterPins"), json::array()); },
       Refusal{[](F) {
                 // An empty list is refused before the unknown school is looked up.
                 return json{{"schoolId", kUnknown}, {"pins", json::array()}};
               },
               service_error("invalidArgument", "no pins given")}},
      {"clear_roster_pins", [](F f) { return in_school(f, json::object()); }, 1,
       [](const json& a, F, Session) { EXPECT_EQ(a.at("rosterPins"), json::array()); }},
      {"set_rostering_objectives",
       [](F f) {
         // Only the duties weight is sent.
         return in_school(f, {{"objectives", {{"solverBalance", {{"duties", 3}}}}}});
       },
       1,
       [](const json& a, F, Session) {
         const json& objectives = a.at("rosteringObjectives");
         // The answer carries every balance key, with the others at 2, and compact teacher days
         // stay enabled, so a partial objectives object does not blank the rest.
         EXPECT_EQ(objectives.at("solverBalance"), json({{"curriculum", 2},
                                                         {"availabilityBlocks", 2},
                                                         {"capsAndMinimums", 2},
                                                         {"duties", 3},
                                                         {"preferences", 2}}));
         EXPECT_EQ(objectives.at("compactTeacherDays").at("enabled"), true);
       }},

      // ---- Saved rosters, versions, manual edits and repairs ----
      {"validate_roster", [](F f) { return in_school(f, json::object()); }, 0,
       [](const json& a, F, Session) {
         ASSERT_TRUE(a.at("errors").is_array());
         // The answer holds nothing but the errors list.
         EXPECT_EQ(a.size(), 1U);
       },
       Refusal{[](F) {
                 return json{{"schoolId", kUnknown}};
               },
               service_error("persistence", "school not found")}},
      {"get_saved_roster", [](F f) { return in_school(f, json::object()); }, 0,
       [](const json& a, F f, Session) {
         // The furnished saved roster is feasible, at the furnished roster version, with two
         // assignments.
         EXPECT_EQ(a.at("metadata").at("status"), "Feasible");
         EXPECT_EQ(a.at("version"), f.roster_version);
         EXPECT_EQ(a.at("assignments").size(), 2U);
       }},
      {"get_roster_at_version",
       [](F f) {
         return in_school(f, {{"version", f.roster_version}});
       },
       0,
       [](const json& a, F f, Session) {
         // Reading that same version by number gives the same version and assignments.
         EXPECT_EQ(a.at("version"), f.roster_version);
         EXPECT_EQ(a.at("assignments").size(), 2U);
       }},
      {"open_roster_version",
       [](F f) {
         // After opening, get_saved_roster returns exactly the answer of the open call.
         return in_school(f, {{"version", f.roster_version}});
       },
       0, [](const json& a, F f, Session s) { EXPECT_EQ(s.ok("get_saved_roster", in_school(f, json::object())), a); }},
      {"list_roster_results", [](F f) { return in_school(f, json::object()); }, 0,
       [](const json& a, F f, Session) {
         // The furnished school has one stored roster, unedited, with two sessions placed.
         ASSERT_EQ(a.size(), 1U);
         EXPECT_EQ(a[0].at("version"), f.roster_version);
         EXPECT_EQ(a[0].at("status"), "Feasible");
         EXPECT_EQ(a[0].at("editCount"), 0);
         EXPECT_EQ(a[0].at("sessionsPlaced"), 2);
       }},
      {"delete_roster_version",
       [](F f) {
         return in_school(f, {{"version", f.roster_version}});
       },
       0,
       [](const json& a, F f, Session s) {
         // Deleting the only stored version leaves no saved roster and an empty result list.
         EXPECT_EQ(a, nullptr);
         EXPECT_EQ(s.ok("get_saved_roster", in_school(f, json::object())), nullptr);
         EXPECT_EQ(s.ok("list_roster_results", in_school(f, json::object())), json::array());
       }},
      {"clear_saved_roster", [](F f) { return in_school(f, json::object()); }, 0,
       [](const json& a, F f, Session s) {
         // Clearing leaves no roster results at all.
         EXPECT_EQ(a, nullptr);
         EXPECT_EQ(s.ok("list_roster_results", in_school(f, json::object())), json::array());
       }},
      {"preview_roster_edit",
       [](F f) {
         return in_school(f, {{"version", f.roster_version}, {"edit", move_maths_to_room_2(f)}});
       },
       0,
       [](const json& a, F f, Session s) {
         // A preview answers with an array and stores nothing, so the edit count stays 0.
         EXPECT_TRUE(a.is_array());
         EXPECT_EQ(s.ok("list_roster_results", in_school(f, json::object()))[0].at("editCount"), 0);
       },
       Refusal{[](F f) {
                 // Version 0 has no stored roster, so there is nothing to preview.
                 return in_school(f, {{"version", 0}, {"edit", move_maths_to_room_2(f)}});
               },
               service_error("invalidArgument", "no roster stored for version 0")}},
      {"apply_roster_edit",
       [](F f) {
         return in_school(f, {{"version", f.roster_version}, {"edit", move_maths_to_room_2(f)}});
       },
       0,
       [](const json& a, F f, Session s) {
         EXPECT_TRUE(a.at("warnings").is_array());
         // After the edit the first assignment sits in Room 2.
         EXPECT_EQ(a.at("solution").at("assignments")[0].at("roomId"), f.id("room:Room 2"));
         // The saved roster becomes the returned solution, and the edit count rises to 1.
         EXPECT_EQ(s.ok("get_saved_roster", in_school(f, json::object())), a.at("solution"));
         EXPECT_EQ(s.ok("list_roster_results", in_school(f, json::object()))[0].at("editCount"), 1);
       },
       Refusal{[](F f) {
                 // Only the target room is swapped for kUnknown, so the session reference stays
                 // valid and the refusal concerns the room.
                 json edit = move_maths_to_room_2(f);
                 edit["roomId"] = kUnknown;
                 return in_school(f, {{"version", f.roster_version}, {"edit", edit}});
               },
               service_error("invalidArgument", "room not found")}},
      {"apply_roster_repair",
       [](F f) {
         // The repair names the teacher by name rather than by identifier and asks for 2 extra
         // slots on the weekly cap.
         return in_school(f, {{"repair", {{"kind", "raiseWeeklyCap"}, {"teacher", "Ana"}, {"extra", 2}}}});
       },
       1,
       [](const json& a, F, Session) {
         // The raised cap lands in the school's rostering objectives, which is why this row counts
         // as a change to the school.
         EXPECT_EQ(a.at("rosteringObjectives").at("maxWeeklyInSchoolSlots").at("maximum"), 27);
       },
       Refusal{[](F) {
                 // Even a valid repair is refused for an unknown school, with a persistence error.
                 return json{{"schoolId", kUnknown},
                             {"repair", {{"kind", "raiseWeeklyCap"}, {"teacher", "Ana"}, {"extra", 2}}}};
               },
               service_error("persistence", "school not found")}},
  };
  return rows;
}

}  // namespace quorvel_shell::testing
