// The application as the window tests drive it: the shipped program plus
// WebKit automation, a file chooser answered from the environment, a setup
// that can be held, and a few test-only commands (test_commands.hpp).
//
//   QUORVEL_TEST_DIALOG_ANSWER  the path dialog.open answers (null when unset)
//   QUORVEL_TEST_SETUP_GATE     a file the setup waits for before it starts
//   QUORVEL_TEST_UPDATE_ENDPOINT and QUORVEL_TEST_UPDATE_PUBLIC_KEY
//                               the update manifest's address (which may be
//                               plain HTTP on 127.0.0.1) and the key that signs
//                               the packages, made by the test; without them
//                               the program has the shipped settings

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/test_commands.hpp"
#include "shell/window/run.hpp"

int main() {
  quorvel_shell::TestHooks hooks;
  hooks.allow_automation = true;
  hooks.answer_file_question = [](const quorvel_shell::FileQuestion&) {
    const char* answer = std::getenv("QUORVEL_TEST_DIALOG_ANSWER");
    return answer != nullptr ? quorvel_shell::json_string(answer) : std::string("null");
  };
  hooks.before_setup = [] {
    const char* gate = std::getenv("QUORVEL_TEST_SETUP_GATE");
    if (gate == nullptr) return;
    while (!std::filesystem::exists(gate)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  const char* update_endpoint = std::getenv("QUORVEL_TEST_UPDATE_ENDPOINT");
  const char* update_key = std::getenv("QUORVEL_TEST_UPDATE_PUBLIC_KEY");
  if (update_endpoint != nullptr && update_key != nullptr) {
    quorvel_shell::UpdateSettings updates;
    updates.endpoint = update_endpoint;
    updates.public_key = update_key;
    updates.policy.allow_loopback_http = true;
    hooks.update_settings = updates;
  }
  hooks.add_commands = quorvel_e2e::add_test_commands;
  quorvel_shell::run(hooks);
}
