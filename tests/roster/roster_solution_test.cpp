/*
 * Tests the roster file format. The pretty file writer must reproduce the roster.json and
 * empty_roster.json fixtures byte for byte, and read_roster_file must read the golden file back to
 * full_roster. The compact form may differ from the file only in whitespace outside strings.
 * Further tests cover defaults for absent keys, reader errors with line and column, text after the
 * document, and the file writer's refusal of non-finite figures, which the compact form instead
 * writes as null.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "application/roster/roster_solution.hpp"
#include "quorvel_test/roster_samples.hpp"

namespace {

using namespace quorvel_application::rostering;
using namespace quorvel_application::roster;
using roster_samples::fixture;
using roster_samples::full_roster;
namespace json = quorvel_common::json;

using roster_samples::compact;

// Holds only the required metadata keys, with whole numbers for figures. The literal is 92
// characters long, which fixes the columns in the error cases below.
constexpr const char* kMetadata =
    R"("metadata":{"status":"Feasible","objectiveValue":1,"bestObjectiveBound":0.5,"elapsedSecs":2})";

TEST(RosterSolution, RosterFileMatchesTheGoldenFileByteForByte) {
  auto text = write_roster_file(full_roster());
  ASSERT_TRUE(text) << text.error().to_string();
  EXPECT_EQ(*text, fixture("roster.json")) << *text;
}

TEST(RosterSolution, GoldenFileReadsBackToTheSameRoster) {
  auto roster = read_roster_file(fixture("roster.json"));
  ASSERT_TRUE(roster) << roster.error().to_string();
  EXPECT_EQ(*roster, full_roster());
}

TEST(RosterSolution, CompactFormDiffersFromTheFileOnlyInWhitespace) {
  auto pretty = write_roster_file(full_roster());
  ASSERT_TRUE(pretty);
  std::string stripped;
  bool in_string = false;
  for (char c : *pretty) {
    // Toggling on each quote relies on the sample holding no escaped quote inside a string.
    if (c == '"') in_string = !in_string;
    // Spaces and newlines inside strings are kept, so names such as "Maths 1A" still compare
    // equal.
    if (in_string || (c != ' ' && c != '\n')) stripped += c;
  }
  EXPECT_EQ(compact(full_roster()), stripped);
}

TEST(RosterSolution, MinimalRosterReadsWithDefaultsAndIsWrittenWithEveryKey) {
  // The unknown comment key is skipped, version is absent, and the metadata lacks idealObjective
  // and worstObjective.
  auto roster = read_roster_file(std::string("{") + kMetadata + R"(,"assignments":[],"comment":"dropped"})");
  ASSERT_TRUE(roster) << roster.error().to_string();
  EXPECT_FALSE(roster->version);
  EXPECT_TRUE(roster->repairs.empty());
  EXPECT_EQ(roster->metadata.ideal_objective, 0.0);
  EXPECT_EQ(roster->metadata.worst_objective, 0.0);
  // Compact writing emits every key, with version as null and each list as an empty array, and
  // whole figures gain a .0.
  EXPECT_EQ(compact(*roster),
            R"({"metadata":{"status":"Feasible","objectiveValue":1.0,"bestObjectiveBound":0.5,"elapsedSecs":2.0,)"
            R"("idealObjective":0.0,"worstObjective":0.0},"version":null,"assignments":[],"repairs":[],)"
            R"("electiveSessions":[],"onCallSessions":[],"complementarySessions":[]})");

  // An explicit null version reads the same as an absent one.
  auto null_version = read_roster_file(std::string("{") + kMetadata + R"(,"assignments":[],"version":null})");
  ASSERT_TRUE(null_version) << null_version.error().to_string();
  EXPECT_FALSE(null_version->version);
}

TEST(RosterSolution, EmptyListsStayOnTheirKeysLineInTheFile) {
  RosterSolution roster;
  roster.metadata.status = RosterCalculationStatus::Optimal;
  auto text = write_roster_file(roster);
  ASSERT_TRUE(text);
  // This also shows that a roster with nothing set but its status can be written.
  EXPECT_EQ(*text, fixture("empty_roster.json"));
}

TEST(RosterSolution, ReaderErrorsNameTheKeyOrRecordAtFault) {
  const std::string metadata = kMetadata;
  struct Case {
    std::string text;
    std::string error;
  };
  // Columns are 1-based and point to where the reader stopped. "{" + metadata + "}" is 94
  // characters, so the missing assignments key is reported at the closing brace, column 94. An
  // array is matched against the fields in order, so an empty one fails on length against seven; a
  // bare number fails on type.
  const Case cases[] = {
      {"{" + metadata + "}", "missing field `assignments` at line 1 column 94"},
      {R"({"assignments":[]})", "missing field `metadata` at line 1 column 18"},
      {"{" + metadata + R"(,"assignments":[],"repairs":null})",
       "invalid type: null, expected a sequence at line 1 column 125"},
      {"{" + metadata + R"(,"assignments":[],"assignments":[]})", "duplicate field `assignments` at line 1 column 127"},
      {"[]", "invalid length 0, expected struct RosterSolution with 7 elements at line 1 column 2"},
      {"7", "invalid type: integer `7`, expected struct RosterSolution at line 1 column 1"},
      {R"({"metadata":{"status":"optimal","objectiveValue":1,"bestObjectiveBound":0,"elapsedSecs":0},"assignments":[]})",
       "unknown variant `optimal`, expected one of `Optimal`, `Feasible`, `Infeasible`, `Unknown`, `Incomplete` "
       "at line 1 column 31"},
      {R"({"metadata":{"status":"Optimal","objectiveValue":1,"bestObjectiveBound":0},"assignments":[]})",
       "missing field `elapsedSecs` at line 1 column 74"},
      {R"({"metadata":{"status":"Optimal","objectiveValue":null,"bestObjectiveBound":0,"elapsedSecs":0},"assignments":[]})",
       "invalid type: null, expected f64 at line 1 column 53"},
      {R"({"metadata":{"status":"Optimal","objectiveValue":"1","bestObjectiveBound":0,"elapsedSecs":0},"assignments":[]})",
       "invalid type: string \"1\", expected f64 at line 1 column 52"},
      {"{" + metadata + R"(,"assignments":[],"version":-1})",
       "invalid value: integer `-1`, expected u64 at line 1 column 123"},
      {"{" + metadata + R"(,"assignments":[{"classGroupId":"00000000-0000-4000-8000-000000000001"}]})",
       "missing field `subjectId` at line 1 column 164"},
  };
  // Status names are matched case-sensitively. Errors in nested records give their position in the
  // whole document: the missing subjectId is reported at column 164, the closing brace of the
  // assignment object.
  for (const Case& c : cases) {
    auto roster = read_roster_file(c.text);
    ASSERT_FALSE(roster) << c.text;
    // to_string appends " at line L column C" to the message.
    EXPECT_EQ(roster.error().to_string(), c.error) << c.text;
  }
}

TEST(RosterSolution, OnlyWhitespaceMayFollowTheDocument) {
  // Leading and trailing whitespace, including a tab, is accepted around the document.
  EXPECT_TRUE(read_roster_file(std::string("\n {") + kMetadata + ",\"assignments\":[]}\n\t "));
  auto trailing = read_roster_file(std::string("{") + kMetadata + ",\"assignments\":[]} x");
  ASSERT_FALSE(trailing);
  EXPECT_EQ(trailing.error().line(), 1);
  // The document ends with its brace at column 111 and a space follows, so the x, and the error,
  // are at column 113.
  EXPECT_EQ(trailing.error().column(), 113);
}

TEST(RosterSolution, FileWriterRefusesNonFiniteFiguresWhichCouldNotBeReadBack) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  // Each non-finite value goes into the same field of a fresh copy, so only one figure is bad at a
  // time.
  for (double figure : bad) {
    RosterSolution roster = full_roster();
    roster.metadata.worst_objective = figure;
    auto text = write_roster_file(roster);
    ASSERT_FALSE(text);
    // fmt prints these values as nan, inf and -inf, matching the writer's message.
    EXPECT_EQ(text.error().message(), "`worstObjective` must be a finite number, found " + fmt::format("{}", figure));

    // The interface form still writes it, as null.
    EXPECT_NE(compact(roster).find(R"("worstObjective":null)"), std::string::npos);
  }
  RosterSolution roster = full_roster();
  roster.metadata.elapsed_secs = std::nan("");
  // The check covers elapsedSecs as well, not only the objective figures.
  EXPECT_EQ(write_roster_file(roster).error().message(), "`elapsedSecs` must be a finite number, found nan");
}

}  // namespace
