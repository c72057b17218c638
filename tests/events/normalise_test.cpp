/*
 * Checks that input the reader accepts but no writer produces is written back in one canonical
 * compact form. Each Normalisation case pairs such an input with its expected output; the
 * parameterised test reads the input and compares the written text. The canonical form puts "type"
 * first and the payload keys after it in declaration order, unlike the key-sorted listing form. A
 * last test checks that the snapshot inside a restore follows snapshot rules, not event rules.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/school/events/school_event.hpp"

namespace quorvel_domain::school::events {
namespace {

// what only labels the case; input is fed to read_event_text, and canonical is the exact expected
// compact text.
struct Normalisation {
  const char* what;
  std::string input;
  std::string canonical;
};

// Input that no writer of ours produces, as older versions, other tools or
// hand edits leave it: read, it is written back in the one canonical form.
class NonCanonicalInput : public testing::TestWithParam<Normalisation> {};

// Each case is a full read-and-write round trip, so any input form the reader accepts must
// collapse to the single stored form.
TEST_P(NonCanonicalInput, IsWrittenBackCanonically) {
  const Normalisation& c = GetParam();
  auto event = read_event_text(c.input);
  // The error is read only when the assertion fails, which is exactly when the expected holds an
  // error.
  ASSERT_TRUE(event) << event.error().to_string();
  // A byte comparison, so key order, escaping, null members and number spelling are all checked.
  EXPECT_EQ(to_compact_text(*event), c.canonical);
}

// These are already in lower-case hyphenated form, so they pass through unchanged on both sides
// and only the shape under test differs between input and canonical.
const std::string kTeacher = "22222222-2222-4222-8222-222222222201";
const std::string kSlot = "55555555-5555-4555-8555-555555555501";
const std::string kGroup = "33333333-3333-4333-8333-333333333301";
const std::string kSubject = "11111111-1111-4111-8111-111111111101";

// The cases show what the writer settles: unknown keys are dropped at every depth. UUIDs in
// upper-case, simple, braced or URN shape become lower-case hyphenated. Colours are trimmed and
// lower-cased. Times print with the shortest fraction, so the array [8,55,0,500000000] becomes
// "08:55:00.5". Day and slot kinds given by index become names, so day 6 becomes Sunday. Absent
// optional keys are written as null, but an empty code is kept. Sequence forms become objects, and
// pattern or objective defaults are filled in.
INSTANTIATE_TEST_SUITE_P(
    Cases, NonCanonicalInput,
    testing::Values(
        Normalisation{"type last, after the payload",
                      R"({"teacher_id":")" + kTeacher + R"(","to":"Anna","type":"teacherRenamed"})",
                      R"({"type":"teacherRenamed","teacher_id":")" + kTeacher + R"(","to":"Anna"})"},
        Normalisation{
            "type between payload keys, whitespace and line breaks",
            "{ \"teacher_id\" : \"" + kTeacher + "\",\n\t\"type\" : \"teacherRenamed\" ,\r\n \"to\":\"Anna\" }",
            R"({"type":"teacherRenamed","teacher_id":")" + kTeacher + R"(","to":"Anna"})"},
        Normalisation{
            "unknown keys at every level are dropped",
            R"({"type":"followsGroupAdded","version":2,"group_id":"99999999-9999-4999-8999-999999999901",)"
            R"("name":"F","before":{"kind":"requirement","classGroupId":")" +
                kGroup + R"(","subjectId":")" + kSubject + R"(","blockId":")" + kGroup +
                R"("},)"
                R"("after":{"blockId":"88888888-8888-4888-8888-888888888801","kind":"electiveBlock","x":[{}]},)"
                R"("allow_break":true,"later":{"deep":[1,2.5,null]}})",
            R"({"type":"followsGroupAdded","group_id":"99999999-9999-4999-8999-999999999901","name":"F",)"
            R"("before":{"kind":"requirement","classGroupId":")" +
                kGroup + R"(","subjectId":")" + kSubject +
                R"("},"after":{"kind":"electiveBlock","blockId":"88888888-8888-4888-8888-888888888801"},)"
                R"("allow_break":true})"},
        Normalisation{
            "identifiers in upper case, simple, braced and URN shapes",
            R"({"type":"timeSlotsTurnSet","time_slot_ids":["55555555-5555-4555-8555-5555555555AB",)"
            R"("55555555555545558555555555555501","{55555555-5555-4555-8555-55555555550C}",)"
            R"("urn:uuid:55555555-5555-4555-8555-55555555550d"],"turn_id":"77777777-7777-4777-8777-77777777770F"})",
            R"({"type":"timeSlotsTurnSet","time_slot_ids":["55555555-5555-4555-8555-5555555555ab",)"
            R"("55555555-5555-4555-8555-555555555501","55555555-5555-4555-8555-55555555550c",)"
            R"("55555555-5555-4555-8555-55555555550d"],"turn_id":"77777777-7777-4777-8777-77777777770f"})"},
        Normalisation{"a colour padded with white space, in upper case",
                      R"({"type":"subjectColorChanged","subject_id":")" + kSubject + R"(","color":"  #0891B2\t"})",
                      R"({"type":"subjectColorChanged","subject_id":")" + kSubject + R"(","color":"#0891b2"})"},
        Normalisation{"times with long fractions and as arrays",
                      R"({"type":"timeSlotAdded","time_slot_id":")" + kSlot +
                          R"(","day_of_week":"Friday","start_time":"08:00:00.000000000",)"
                          R"("end_time":[8,55,0,500000000],"on_call_teachers_required":1,"kind":"Class"})",
                      R"({"type":"timeSlotAdded","time_slot_id":")" + kSlot +
                          R"(","day_of_week":"Friday","start_time":"08:00:00.0",)"
                          R"("end_time":"08:55:00.5","on_call_teachers_required":1,"kind":"Class"})"},
        Normalisation{"enumerations given by index inside the payload",
                      R"({"type":"timeSlotsAddedToDays","days":[6,"Monday",{"Tuesday":null},{"Friday":{}}],)"
                      R"("start_time":"09:00:00.0","end_time":"10:00:00.0","on_call_teachers_required":0,)"
                      R"("kind":1,"generated_ids":[]})",
                      R"({"type":"timeSlotsAddedToDays","days":["Sunday","Monday","Tuesday","Friday"],)"
                      R"("start_time":"09:00:00.0","end_time":"10:00:00.0","on_call_teachers_required":0,)"
                      R"("kind":"Break","generated_ids":[]})"},
        Normalisation{"optional keys left out are written as null",
                      R"({"type":"subjectCreated","subject_id":")" + kSubject + R"(","name":"Art"})",
                      R"({"type":"subjectCreated","subject_id":")" + kSubject +
                          R"(","name":"Art","code":null,"color":null,"department_id":null})"},
        Normalisation{"an empty code is a present code",
                      R"({"type":"complementaryActivityCreated","activity_id":"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaa01",)"
                      R"("name":"T","code":"","weekly_hours":1,"all_teachers":true,"teacher_ids":[],)"
                      R"("together":false,"counts_as_teaching_load":false})",
                      R"({"type":"complementaryActivityCreated","activity_id":"aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaa01",)"
                      R"("name":"T","code":"","color":null,"weekly_hours":1,"all_teachers":true,"teacher_ids":[],)"
                      R"("together":false,"counts_as_teaching_load":false})"},
        Normalisation{"the sequence form",
                      R"(["teacherTurnOnCallSet",")" + kTeacher + R"(","77777777-7777-4777-8777-777777777701",2])",
                      R"({"type":"teacherTurnOnCallSet","teacher_id":")" + kTeacher +
                          R"(","turn_id":"77777777-7777-4777-8777-777777777701","count":2})"},
        Normalisation{"the sequence form with a trailing optional key left off",
                      R"(["teacherSlotAvoidancesSet",")" + kTeacher + R"(",[]])",
                      R"({"type":"teacherSlotAvoidancesSet","teacher_id":")" + kTeacher +
                          R"(","time_slot_ids":[],"level":null})"},
        Normalisation{"a kind without payload ignores every other member",
                      R"({"pins":[1],"type":"rosterPinsCleared","x":null})", R"({"type":"rosterPinsCleared"})"},
        Normalisation{"a kind without payload in the sequence form", R"(["classAssignmentsCleared"])",
                      R"({"type":"classAssignmentsCleared"})"},
        Normalisation{"a spread pattern with further keys",
                      R"({"type":"simultaneousGroupPatternSet","group_id":"99999999-9999-4999-8999-999999999901",)"
                      R"("block_pattern":{"blocks":[2],"kind":"spread"}})",
                      R"({"type":"simultaneousGroupPatternSet","group_id":"99999999-9999-4999-8999-999999999901",)"
                      R"("block_pattern":{"kind":"spread"}})"},
        Normalisation{"a fixed pattern without gaps gets an empty gap list",
                      R"({"type":"electiveBlockBlockPatternSet","block_id":"88888888-8888-4888-8888-888888888801",)"
                      R"("block_pattern":{"kind":"fixedBlocks","blocks":[2,1]}})",
                      R"({"type":"electiveBlockBlockPatternSet","block_id":"88888888-8888-4888-8888-888888888801",)"
                      R"("block_pattern":{"kind":"fixedBlocks","blocks":[2,1],"gaps":[]}})"},
        Normalisation{"a pattern tagged by its index inside the payload",
                      R"({"type":"electiveBlockBlockPatternSet","block_id":"88888888-8888-4888-8888-888888888801",)"
                      R"("block_pattern":{"kind":0}})",
                      R"({"type":"electiveBlockBlockPatternSet","block_id":"88888888-8888-4888-8888-888888888801",)"
                      R"("block_pattern":{"kind":"spread"}})"},
        Normalisation{"elective assignments without teachers",
                      R"({"type":"electiveBlockSubjectsSet","block_id":"88888888-8888-4888-8888-888888888801",)"
                      R"("subject_assignments":[{"subjectId":")" +
                          kSubject + R"("},[")" + kSubject + R"(",null]]})",
                      R"({"type":"electiveBlockSubjectsSet","block_id":"88888888-8888-4888-8888-888888888801",)"
                      R"("subject_assignments":[{"subjectId":")" +
                          kSubject + R"(","teacherId":null,"coTeacherId":null},{"subjectId":")" + kSubject +
                          R"(","teacherId":null,"coTeacherId":null}]})"},
        Normalisation{"empty objectives take every default", R"({"type":"rosteringObjectivesSet","objectives":{}})",
                      R"({"type":"rosteringObjectivesSet","objectives":{"compactTeacherDays":{"enabled":true},)"
                      R"("compactGroupDays":{"enabled":true},"balanceTeacherLoad":{"enabled":true},)"
                      R"("minDailyTeachingSlots":{"enabled":false,"minimum":2},)"
                      R"("maxWeeklyInSchoolSlots":{"enabled":false,"maximum":25,"ignoreBreakGaps":false},)"
                      R"("solverBalance":{"curriculum":2,"availabilityBlocks":2,"capsAndMinimums":2,"duties":2,)"
                      R"("preferences":2}}})"},
        Normalisation{
            "a position on a new turn is not part of the record",
            R"({"type":"turnAdded","turn_id":"77777777-7777-4777-8777-777777777701","name":"Matí","position":4})",
            R"({"type":"turnAdded","turn_id":"77777777-7777-4777-8777-777777777701","name":"Matí"})"},
        Normalisation{"a pattern on a new elective block is not part of the record",
                      R"({"type":"electiveBlockAdded","block_id":"88888888-8888-4888-8888-888888888801","name":"Opt",)"
                      R"("subject_assignments":[],"participating_class_group_ids":[],"weekly_slots_required":2,)"
                      R"("block_pattern":{"kind":"fixedBlocks","blocks":[2]}})",
                      R"({"type":"electiveBlockAdded","block_id":"88888888-8888-4888-8888-888888888801","name":"Opt",)"
                      R"("subject_assignments":[],"participating_class_group_ids":[],"weekly_slots_required":2})"},
        Normalisation{"escaped characters that need no escape are written plainly",
                      R"({"type":"schoolRenamed","to":"Escola \u00e0 \/ \u0041\u001f\ud83d\ude00"})",
                      "{\"type\":\"schoolRenamed\",\"to\":\"Escola \xC3\xA0 / A\\u001f\xF0\x9F\x98\x80\"}"}));

// The snapshot inside a restore reads by the rules of a snapshot file read
// from a buffer: a pattern's tag may be its index, a day must be its name.
TEST(RestoredSnapshot, ReadsByTheRulesOfASnapshot) {
  // Builds a stateRestored whose snapshot has one class group, one requirement carrying the given
  // pattern and one time slot on the given day. Both arguments are raw JSON spliced into the text.
  // Its times are "08:00", with no seconds, which the event form itself refuses.
  const auto restore = [](const std::string& day, const std::string& pattern) {
    return R"({"type":"stateRestored","to_version":1,"memento":{"id":"bbbbbbbb-bbbb-4bbb-8bbb-bbbbbbbbbb01",)"
           R"("name":"E","subjects":[],"teachers":[],"classGroups":[{"id":")" +
           kGroup + R"(","name":"1A","numberOfStudents":20,"weeklySubjectRequirements":[{"subjectId":")" + kSubject +
           R"(","weeklySlotsRequired":2,"blockPattern":)" + pattern + R"(}]}],"schedule":{"timeSlots":[{"id":")" +
           kSlot + R"(","dayOfWeek":)" + day + R"(,"startTime":"08:00","endTime":"09:00"}]}}})";
  };
  // Pattern kind 0 is taken by index here, as it is in event payloads.
  auto by_index = read_event_text(restore(R"("Monday")", R"({"kind":0})"));
  ASSERT_TRUE(by_index) << by_index.error().to_string();
  auto by_name = read_event_text(restore(R"("Monday")", R"({"kind":"spread"})"));
  ASSERT_TRUE(by_name);
  // Comparing written text shows the indexed tag and the name "spread" read to the same snapshot.
  EXPECT_EQ(to_compact_text(*by_index), to_compact_text(*by_name));

  // Days differ from event payloads: timeSlotsAddedToDays accepts a day index such as 6, but
  // inside a snapshot an integer day is refused with DayOfWeek named in the message.
  auto day_index = read_event_text(restore("0", R"({"kind":"spread"})"));
  ASSERT_FALSE(day_index);
  EXPECT_EQ(day_index.error().message(), "invalid type: integer `0`, expected enum DayOfWeek");
}

}  // namespace
}  // namespace quorvel_domain::school::events
