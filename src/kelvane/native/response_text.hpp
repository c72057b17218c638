#pragma once

// Reading the text form in which the solver host sends its responses.

#include <string_view>

#include "ortools/sat/cp_model.pb.h"

namespace kelvane::native {

// Fills the response from its text format; false when the text does not parse.
bool parse_response(std::string_view text, operations_research::sat::CpSolverResponse& response);

}  // namespace kelvane::native
