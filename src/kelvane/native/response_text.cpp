#include "kelvane/native/response_text.hpp"

#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::native {

namespace {

class SilentErrors : public google::protobuf::io::ErrorCollector {
 public:
  void AddError(int, google::protobuf::io::ColumnNumber, const std::string&) override {}
};

bool parse_with_protobuf(const std::string& text, operations_research::sat::CpSolverResponse& response) {
  SilentErrors errors;
  google::protobuf::TextFormat::Parser parser;
  parser.RecordErrorsTo(&errors);
  return parser.ParseFromString(text, &response);
}

}  // namespace

// The host prints one field per line with nested fields indented, so a line
// that starts with "solution: " is one top-level solution value. Those lines
// are nearly all of a large response and protobuf's text parser takes about
// half a microsecond for each, so they are read here and the parser gets the
// rest. Any other shape of solution line sends the whole text to the parser.
bool parse_response(std::string_view text, operations_research::sat::CpSolverResponse& response) {
  constexpr std::string_view solution_prefix = "solution: ";
  std::string rest;
  std::vector<std::int64_t> solution;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.starts_with(solution_prefix)) {
      rest.append(line);
      rest.push_back('\n');
      continue;
    }
    const std::string_view number = line.substr(solution_prefix.size());
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || stop != number.data() + number.size()) {
      response.Clear();
      return parse_with_protobuf(std::string(text), response);
    }
    solution.push_back(value);
  }
  if (!parse_with_protobuf(rest, response)) return false;
  response.mutable_solution()->Add(solution.begin(), solution.end());
  return true;
}

}  // namespace kelvane::native
