#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/commands/command_router.hpp"
#include "shell/window/main_window.hpp"

namespace quorvel_shell {

// What dialog.open asks the user.
struct FileQuestion {
  bool directory = false;
  bool multiple = false;
  std::optional<std::string> title;
  std::optional<std::string> default_path;
};

// Answers dialog.open in place of the desktop's file chooser (test program
// only): the JSON text of the answer.
using FileQuestionAnswer = std::function<std::string(const FileQuestion&)>;

// The built-in operations that act on the window: the window module, the
// close-request listeners of the event module, the file chooser and the
// restart of the process.
// Whether the page asked for process.restart; the window is gone by then.
bool restart_requested();
// Starts this program again as a new process, without options.
void start_again();

void add_window_operations(CommandRouter& router, MainWindow& window, FileQuestionAnswer answer_file_question);

}  // namespace quorvel_shell
