#pragma once

#include <functional>
#include <optional>

#include "shell/commands/command_router.hpp"
#include "shell/updates/update_settings.hpp"
#include "shell/window/main_window.hpp"
#include "shell/window/window_operations.hpp"

namespace quorvel_shell {

// What the test program adds to the application; the shipped program passes
// none of it.
struct TestHooks {
  // Lets WebKit's WebDriver drive the window.
  bool allow_automation = false;
  // Answers dialog.open instead of the desktop's file chooser.
  FileQuestionAnswer answer_file_question;
  // Runs on the serial worker before the setup.
  std::function<void()> before_setup;
  // Replaces the update settings compiled into the program.
  std::optional<UpdateSettings> update_settings;
  // Registers test-only commands once the window exists.
  std::function<void(CommandRouter&, MainWindow&)> add_commands;
};

// The process entry: builds the application context on a thread with an
// 8 MiB stack, creates the hidden window and the runtime, starts the setup on
// the serial worker and runs the main loop until the window is gone. A
// start-up failure prints its step and cause and ends the process with
// status 101. At exit the only wait is for WebKit to save the page's storage;
// pool jobs are abandoned and every store write has already been synced, so
// the process ends without running destructors.
[[noreturn]] void run(const TestHooks& hooks = {});

}  // namespace quorvel_shell
