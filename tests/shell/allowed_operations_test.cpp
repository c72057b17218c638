/*
 * Checks the table of operations the shell permits: its size, that it has no duplicates, and that
 * is_allowed_operation matches names exactly.
 */
#include "shell/commands/allowed_operations.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvel_shell {
namespace {

TEST(AllowedOperationsTest, HoldsEachOfTheWindowsOperationsOnce) {
  const auto table = allowed_operations();
  // The table has 105 entries, and a set built from them is just as large, so no operation appears
  // twice.
  EXPECT_EQ(table.size(), 105U);
  EXPECT_EQ(std::set<std::string_view>(table.begin(), table.end()).size(), table.size());
}

TEST(AllowedOperationsTest, AllowsWhatTheInterfaceCallsAndNothingThatReadsFilesOrMovesTheWindow) {
  for (const char* allowed :
       {"window.show", "window.set_theme", "window.set_background_color", "window.title", "window.set_title",
        "window.start_dragging", "window.internal_toggle_maximize", "window.destroy", "event.listen", "app.version",
        "dialog.open", "process.restart", "updater.check", "updater.download", "updater.install",
        "updater.download_and_install", "resources.close"}) {
    EXPECT_TRUE(is_allowed_operation(allowed)) << allowed;
  }
  for (const char* refused :
       {"window.hide", "window.close", "window.set_size", "window.set_position", "dialog.save", "dialog.message",
        "dialog.ask", "dialog.confirm", "fs.read_file", "shell.open", "window.show ", "Window.show", "window", ""}) {
    // Matching is exact and case-sensitive, so a trailing space, a capitalized prefix, a bare
    // prefix with no operation and the empty text are all refused.
    EXPECT_FALSE(is_allowed_operation(refused)) << refused;
  }
}

}  // namespace
}  // namespace quorvel_shell
