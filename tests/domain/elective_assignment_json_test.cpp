/*
 * Tests how ElectiveSubjectAssignment is written to and read from JSON through the helpers in
 * json_paths.hpp: the exact text each writer produces, a round trip through the direct and the
 * buffered readers, and each reader's outcome for object, array and wrong-type input. Both read
 * paths must agree, so every input is read both ways and compared against one expected result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "domain/school/elective.hpp"
#include "json_paths.hpp"

namespace {

using quorvel_domain::school::ElectiveSubjectAssignment;
using namespace quorvel_test;

TEST(ElectiveSubjectAssignmentJson, WritesEveryKeyAbsentTeachersAsNull) {
  // The compact writer puts keys in declaration order and writes absent teachers as null rather
  // than leaving them out.
  EXPECT_EQ(written(ElectiveSubjectAssignment{kSubject, std::nullopt, std::nullopt}),
            R"({"subjectId":"0b000000-0000-4000-8000-000000000002","teacherId":null,"coTeacherId":null})");
  EXPECT_EQ(written(ElectiveSubjectAssignment{kSubject, kTeacher, kCoTeacher}),
            R"({"subjectId":"0b000000-0000-4000-8000-000000000002","teacherId":"0e000000-0000-4000-8000-000000000005",)"
            R"("coTeacherId":"0f000000-0000-4000-8000-000000000006"})");
  // value_text lists the same keys in alphabetical order, so it exercises a different key order on
  // the read paths.
  EXPECT_EQ(value_text(ElectiveSubjectAssignment{kSubject, kTeacher, std::nullopt}),
            R"({"coTeacherId":null,"subjectId":"0b000000-0000-4000-8000-000000000002",)"
            R"("teacherId":"0e000000-0000-4000-8000-000000000005"})");
}

TEST(ElectiveSubjectAssignmentJson, RoundTripsOnBothPaths) {
  for (const ElectiveSubjectAssignment& assignment : {ElectiveSubjectAssignment{kSubject, std::nullopt, std::nullopt},
                                                      ElectiveSubjectAssignment{kSubject, kTeacher, std::nullopt},
                                                      ElectiveSubjectAssignment{kSubject, kTeacher, kCoTeacher}}) {
    // Each assignment is read back from its compact, pretty and value text, by both readers, and
    // must compare equal.
    for (const std::string& text :
         {written(assignment), written(assignment, json::Layout::Pretty), value_text(assignment)}) {
      EXPECT_EQ(read_direct<ElectiveSubjectAssignment>(text), assignment) << text;
      EXPECT_EQ(read_buffered<ElectiveSubjectAssignment>(text), assignment) << text;
    }
  }
}

TEST(ElectiveSubjectAssignmentJson, ReaderOutcomesOnBothPaths) {
  const std::string s = R"("0b000000-0000-4000-8000-000000000002")";
  const std::string t = R"("0e000000-0000-4000-8000-000000000005")";
  struct Case {
    std::string text;
    std::string outcome;  // the same on both paths
    std::optional<ElectiveSubjectAssignment> read;
  };
  // As an object, only subjectId is required: missing teachers read as absent, null is accepted
  // and unknown keys are ignored. As an array, elements are positional, and one or two elements
  // leave the later teachers absent. Zero or four elements, or a number, are refused with the
  // messages shown.
  const std::vector<Case> cases = {
      {R"({"subjectId":)" + s + "}", "ok", ElectiveSubjectAssignment{kSubject, std::nullopt, std::nullopt}},
      {R"({"teacherId":null,"subjectId":)" + s + R"(,"other":1})", "ok",
       ElectiveSubjectAssignment{kSubject, std::nullopt, std::nullopt}},
      {"[" + s + "]", "ok", ElectiveSubjectAssignment{kSubject, std::nullopt, std::nullopt}},
      {"[" + s + "," + t + "]", "ok", ElectiveSubjectAssignment{kSubject, kTeacher, std::nullopt}},
      {"[" + s + ",null," + t + "]", "ok", ElectiveSubjectAssignment{kSubject, std::nullopt, kTeacher}},
      {R"({"teacherId":)" + t + "}", "missing field `subjectId`", std::nullopt},
      {"[]", "invalid length 0, expected struct ElectiveSubjectAssignment with 3 elements", std::nullopt},
      {"[" + s + "," + t + ",null,null]", "invalid length 4, expected 3 elements in sequence", std::nullopt},
      {"5", "invalid type: integer `5`, expected struct ElectiveSubjectAssignment", std::nullopt},
  };
  for (const Case& c : cases) {
    for (const auto& read :
         {read_direct<ElectiveSubjectAssignment>(c.text), read_buffered<ElectiveSubjectAssignment>(c.text)}) {
      EXPECT_EQ(outcome(read), c.outcome) << c.text;
      // The full value is compared only when the read succeeded and a value is expected; failed
      // reads are judged by their outcome text alone.
      if (read && c.read) {
        EXPECT_EQ(*read, *c.read) << c.text;
      }
    }
  }
}

}  // namespace
