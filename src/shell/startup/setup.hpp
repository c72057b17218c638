#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <tl/expected.hpp>

#include "shell/startup/app_state.hpp"

namespace quorvel_shell {

// A start-up step that failed: the step's text and its cause. The program
// prints "{step}: {cause}" and ends with status 101.
struct StartupFailure {
  std::string step;
  std::string cause;

  std::string to_string() const { return step + ": " + cause; }
};

inline constexpr int kStartupFailureStatus = 101;

// Creates the data directory, private and with its missing parents. It comes
// before the window, whose browser storage lives inside it and would
// otherwise create it with WebKit's own permissions.
tl::expected<void, StartupFailure> create_data_dir(const std::filesystem::path& data_dir);

// The setup of the application over its data directory, made beforehand:
// the event store with its `schools` and `history`, the `rosters` folder
// with the roster store, the school service over both with the PDF exporter,
// the optimizer and an empty run slot. It writes no school.
tl::expected<std::shared_ptr<AppState>, StartupFailure> set_up_application(const std::filesystem::path& data_dir);

// The last step before commands are served: stores the demo school unless a
// school with its identifier is there ("seed default school").
tl::expected<void, StartupFailure> seed_default_school(const AppState& state);

}  // namespace quorvel_shell
