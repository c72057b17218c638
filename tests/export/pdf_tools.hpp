#pragma once

// The PDF tools of poppler-utils and qpdf, run on written files: what a
// reader of the PDF sees, checked from outside the writer.

#include <filesystem>
#include <string>
#include <vector>

namespace quorvel_test {

struct ToolRun {
  int exit_code = -1;
  std::string output;  // standard output and standard error together
};

// Runs `tool` with the arguments given (each passed as one argument).
ToolRun run_tool(const std::string& tool, const std::vector<std::string>& arguments);

}  // namespace quorvel_test
