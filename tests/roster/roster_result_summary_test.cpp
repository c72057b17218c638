/*
 * Checks the one-line JSON form of solve summaries. Written lines must match a golden log byte for
 * byte and read back to equal values. Absent optional keys must take their defaults, and malformed
 * lines must give errors with a position. first_solve and second_solve are the shared samples: the
 * first uses plain figures and a UTC time, and the second uses exponent-sized figures, a
 * fractional second and the largest u32 session total. The writer must also refuse values the
 * reader could not take back, and the JSON value form is checked for its key order.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "application/roster/roster_result_summary.hpp"
#include "quorvel_test/roster_samples.hpp"

namespace {

using namespace quorvel_application::rostering;
using namespace quorvel_application::roster;
using quorvel_common::DateTime;
using quorvel_common::TimeOfDay;
using roster_samples::fixture;

// Builds 5 March of the given year at offset 0 seconds; year 10000 is used below to get a
// timestamp the writer cannot format.
DateTime utc(std::int32_t year, TimeOfDay time) { return DateTime{year, 3, 5, time, 0}; }

RosterResultSummary first_solve() {
  return {5,    RosterCalculationStatus::Optimal,  120.0, 120.0, 100.0, 400.0,
          3.25, utc(2024, TimeOfDay{8, 30, 0, 0}), 40,    42};
}

RosterResultSummary second_solve() {
  // 4294967295 is the largest u32, so sessionsTotal sits exactly at the limit that the reader's
  // 4294967296 error case crosses.
  return {7,    RosterCalculationStatus::Incomplete,      1.5e17, 0.0,        1e-7, 2e16,
          60.0, utc(2024, TimeOfDay{9, 0, 1, 500000000}), 39,     4294967295u};
}

TEST(RosterResultSummary, LinesMatchTheGoldenLogByteForByte) {
  std::string log;
  // Each line gets its own newline, so the golden file must end with one after its last line.
  for (const RosterResultSummary& summary : {first_solve(), second_solve()}) {
    auto line = write_result_summary_line(summary);
    ASSERT_TRUE(line) << line.error().to_string();
    log += *line + "\n";
  }
  EXPECT_EQ(log, fixture("results.jsonl"));
}

TEST(RosterResultSummary, GoldenLinesReadBack) {
  const std::string log = fixture("results.jsonl");
  // The first line is everything before the first LF.
  const std::string first = log.substr(0, log.find('\n'));
  auto summary = read_result_summary_line(first);
  ASSERT_TRUE(summary) << summary.error().to_string();
  EXPECT_EQ(*summary, first_solve());
  // A line that ended in CR LF keeps its carriage return when split at LF.
  auto with_carriage_return =
      read_result_summary_line(log.substr(log.find('\n') + 1, log.size() - log.find('\n') - 2) + "\r");
  ASSERT_TRUE(with_carriage_return) << with_carriage_return.error().to_string();
  EXPECT_EQ(*with_carriage_return, second_solve());
}

TEST(RosterResultSummary, MissingOptionalKeysTakeTheirDefaults) {
  // The keys come in a different order from the writer's, with integers for floating figures and a
  // null solvedAt, and idealObjective, worstObjective and both session counts are absent.
  auto summary = read_result_summary_line(
      R"({"status":"Feasible","version":3,"objectiveValue":2,"bestObjectiveBound":1,"elapsedSecs":0.5,"solvedAt":null})");
  ASSERT_TRUE(summary) << summary.error().to_string();
  EXPECT_EQ(*summary,
            (RosterResultSummary{3, RosterCalculationStatus::Feasible, 2.0, 1.0, 0.0, 0.0, 0.5, std::nullopt, 0, 0}));
  // Writing back restores the writer's fixed key order, prints every figure with a fraction, and
  // emits every key, including the defaulted ones and the null time.
  EXPECT_EQ(*write_result_summary_line(*summary),
            R"({"version":3,"status":"Feasible","objectiveValue":2.0,"bestObjectiveBound":1.0,"idealObjective":0.0,)"
            R"("worstObjective":0.0,"elapsedSecs":0.5,"solvedAt":null,"sessionsPlaced":0,"sessionsTotal":0})");
}

TEST(RosterResultSummary, SolvedAtAcceptsAnyOffsetAndKeepsIt) {
  auto summary = read_result_summary_line(
      R"({"version":3,"status":"Feasible","objectiveValue":2,"bestObjectiveBound":1,"elapsedSecs":0.5,)"
      R"("solvedAt":"2024-03-05T10:30:00.250+02:00"})");
  ASSERT_TRUE(summary) << summary.error().to_string();
  // The +02:00 offset is kept as 7200 seconds rather than converted to UTC, and the
  // 250-millisecond fraction survives as nanoseconds.
  EXPECT_EQ(summary->solved_at, (DateTime{2024, 3, 5, TimeOfDay{10, 30, 0, 250000000}, 7200}));
}

TEST(RosterResultSummary, ReaderErrors) {
  const std::string head = R"({"version":3,"status":"Feasible","objectiveValue":2,"bestObjectiveBound":1)";
  struct Case {
    std::string text;
    std::string message;
  };
  // Each text differs from a valid line in one way: a required key is absent, a count is below
  // zero or one past the u32 range, the time has a space in place of T, a figure is null, a key is
  // repeated, or version is null, which is reported as u64 rather than u32.
  const Case cases[] = {
      {head + "}", "missing field `elapsedSecs`"},
      {head + R"(,"elapsedSecs":1,"sessionsPlaced":-1})", "invalid value: integer `-1`, expected u32"},
      {head + R"(,"elapsedSecs":1,"sessionsTotal":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {head + R"(,"elapsedSecs":1,"solvedAt":"2024-03-05 10:30:00Z"})", "a character literal was not valid"},
      {head + R"(,"elapsedSecs":null})", "invalid type: null, expected f64"},
      {head + R"(,"elapsedSecs":1,"version":4})", "duplicate field `version`"},
      {R"({"status":"Feasible","version":null,"objectiveValue":2,"bestObjectiveBound":1,"elapsedSecs":1})",
       "invalid type: null, expected u64"},
  };
  for (const Case& c : cases) {
    auto summary = read_result_summary_line(c.text);
    ASSERT_FALSE(summary) << c.text;
    EXPECT_EQ(summary.error().message(), c.message) << c.text;
    // Every reader failure carries a line and column, not just a message.
    EXPECT_TRUE(summary.error().has_position()) << c.text;
  }
}

TEST(RosterResultSummary, LineWriterRefusesWhatCouldNotBeReadBack) {
  RosterResultSummary summary = first_solve();
  // JSON has no literal for infinities, so the writer checks finiteness itself rather than emit a
  // line the reader would reject.
  summary.best_objective_bound = -std::numeric_limits<double>::infinity();
  auto line = write_result_summary_line(summary);
  ASSERT_FALSE(line);
  EXPECT_EQ(line.error().message(), "`bestObjectiveBound` must be a finite number, found -inf");

  summary = first_solve();
  // Year 10000 needs five digits, which the timestamp format cannot hold, so both the line writer
  // and to_json_value refuse it.
  summary.solved_at = utc(10000, TimeOfDay{});
  line = write_result_summary_line(summary);
  ASSERT_FALSE(line);
  EXPECT_EQ(line.error().message(), "The year component cannot be formatted into the requested format.");
  EXPECT_FALSE(to_json_value(summary));
}

TEST(RosterResultSummary, JsonValueFormHoldsTheKeysInByteOrder) {
  auto value = to_json_value(first_solve());
  ASSERT_TRUE(value);
  // dump lists keys alphabetically, unlike the line writer's fixed order, so here solvedAt comes
  // after sessionsTotal and version comes next to last.
  EXPECT_EQ(value->dump(),
            R"({"bestObjectiveBound":120.0,"elapsedSecs":3.25,"idealObjective":100.0,"objectiveValue":120.0,)"
            R"("sessionsPlaced":40,"sessionsTotal":42,"solvedAt":"2024-03-05T08:30:00Z","status":"Optimal",)"
            R"("version":5,"worstObjective":400.0})");
}

}  // namespace
