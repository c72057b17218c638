/*
 * Checks that parse_response turns a CpSolverResponse printed in protobuf text format, in both
 * multi-line and single-line mode, back into an equal message. It also checks that unknown fields
 * and malformed numbers are refused while empty text is accepted as a default message.
 */
#include "kelvane/native/response_text.hpp"

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using kelvane::native::parse_response;
using operations_research::sat::CpSolverResponse;

CpSolverResponse sample() {
  CpSolverResponse response;
  response.set_status(operations_research::sat::FEASIBLE);
  // The sample covers printing edge cases: int64 min, a negative infinite bound, a wall time with
  // many significant digits, a string holding a newline and a field-like line, and a nested
  // repeated message.
  for (std::int64_t value : {std::int64_t{1}, std::int64_t{0}, INT64_MIN, std::int64_t{42}}) {
    response.add_solution(value);
  }
  response.set_objective_value(-12.5);
  response.set_best_objective_bound(-std::numeric_limits<double>::infinity());
  response.set_wall_time(0.0073684030000000008);
  response.set_solution_info("first line\nsolution: 5");
  response.add_additional_solutions()->add_values(7);
  return response;
}

TEST(ResponseText, ReadsBackWhatTheTextFormatPrints) {
  const CpSolverResponse original = sample();
  std::string multi_line;
  google::protobuf::TextFormat::PrintToString(original, &multi_line);
  google::protobuf::TextFormat::Printer single_line_printer;
  single_line_printer.SetSingleLineMode(true);
  std::string single_line;
  single_line_printer.PrintToString(original, &single_line);

  for (const std::string& text : {multi_line, single_line}) {
    CpSolverResponse read;
    ASSERT_TRUE(parse_response(text, read)) << text;
    // MessageDifferencer compares field by field, so every double must survive the text round trip
    // exactly.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(read, original)) << read.DebugString();
  }
}

TEST(ResponseText, RefusesTextThatIsNotAResponse) {
  CpSolverResponse read;
  EXPECT_FALSE(parse_response("status: OPTIMAL\nno_such_field: 1\n", read));
  EXPECT_FALSE(parse_response("solution: 12x\n", read));
  // Empty text parses to the default message, whose status is UNKNOWN.
  EXPECT_TRUE(parse_response("", read));
  EXPECT_EQ(read.status(), operations_research::sat::UNKNOWN);
}

}  // namespace
