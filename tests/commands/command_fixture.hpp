#pragma once

// The application state of a fresh data folder, and calls through the
// dispatcher's entry point as the window makes them: a name, the JSON text of
// the arguments, and channels that deliver into a queue the test reads.

#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "quorvel_test/temp_folder.hpp"
#include "shell/channels/channel.hpp"
#include "shell/commands/command_outcome.hpp"
#include "shell/startup/app_state.hpp"

namespace quorvel_shell::testing {

class CommandFixture : public ::testing::Test {
 protected:
  CommandFixture();

  // The answer of one call, as the page would receive it.
  CommandOutcome call(const std::string& name, const std::string& arguments = "{}") const;
  // A JSON tree would convert to a string silently; dump it, or use ok/refused.
  template <typename Tree>
    requires std::same_as<Tree, nlohmann::json>
  CommandOutcome call(const std::string& name, const Tree& arguments) const = delete;
  // The value of a call that must succeed, parsed.
  nlohmann::json ok(const std::string& name, const nlohmann::json& arguments = nlohmann::json::object()) const;
  // The rejection of a call that must fail, parsed: an object or a string.
  nlohmann::json refused(const std::string& name, const nlohmann::json& arguments = nlohmann::json::object()) const;
  // A new school's identifier.
  std::string new_school(const std::string& name = "Test school") const;

  const std::filesystem::path& data_dir() const { return data_dir_; }

  quorvel_persistence::testing::TempFolder temp;
  std::shared_ptr<ChannelQueue> channels = std::make_shared<ChannelQueue>([] {});
  std::shared_ptr<AppState> state;

 private:
  std::filesystem::path data_dir_;
};

}  // namespace quorvel_shell::testing
