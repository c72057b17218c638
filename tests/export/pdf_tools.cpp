/*
 * Builds a shell command line from a tool and its single-quoted arguments, runs it with popen, and
 * keeps its merged output and exit code.
 */
#include "pdf_tools.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <vector>

namespace quorvel_test {

namespace {

std::string single_quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') {
      // A quote closes the quoted span, adds an escaped quote and reopens it, so it's becomes
      // 'it'\''s'.
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

}  // namespace

ToolRun run_tool(const std::string& tool, const std::vector<std::string>& arguments) {
  std::string command = tool;
  for (const auto& argument : arguments) command += " " + single_quoted(argument);
  command += " 2>&1";
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, read);
  const int status = ::pclose(pipe);
  // A tool stopped by a signal reports -1.
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace quorvel_test
