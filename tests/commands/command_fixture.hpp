#pragma once

// The application state over a data folder, built by the setup, with stores
// that skip the flushes and a service with a clock and identifiers the test
// controls, and calls through the dispatcher's entry point as the window
// makes them: a name, the JSON text of the arguments, and channels that
// deliver into a queue the test reads.

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "quorvel_test/temp_folder.hpp"
#include "shell/channels/channel.hpp"
#include "shell/commands/command_outcome.hpp"
#include "shell/startup/app_state.hpp"

namespace quorvel_shell::testing {

class CommandSession {
 public:
  // Opens `data_dir` (created when missing). New identifiers count up from
  // `first_identifier`, so that sessions over copies of one folder draw
  // the same identifiers and never one the folder already holds.
  explicit CommandSession(std::filesystem::path data_dir, std::uint64_t first_identifier = 1);

  // The answer of one call, as the page would receive it.
  CommandOutcome call(const std::string& name, const std::string& arguments = "{}") const;
  // A JSON tree would convert to a string silently; dump it, or use ok/refused.
  template <typename Tree>
  requires std::same_as<Tree, nlohmann::json> CommandOutcome call(const std::string& name, const Tree& arguments)
  const = delete;

  // The value of a call that must succeed, parsed.
  nlohmann::json ok(const std::string& name, const nlohmann::json& arguments = nlohmann::json::object()) const;
  // The rejection of a call that must fail, parsed: an object or a string.
  nlohmann::json refused(const std::string& name, const nlohmann::json& arguments = nlohmann::json::object()) const;
  // A new school's identifier.
  std::string new_school(const std::string& name = "Test school") const;

  // What a refused command must leave exactly as it was: the bytes of the
  // school's event log, head file and school file.
  std::string recorded(const std::string& school_id) const;
  // The number of events in the school's log.
  std::size_t event_count(const std::string& school_id) const;

  const std::filesystem::path& data_dir() const { return data_dir_; }

  std::shared_ptr<ChannelQueue> channels = std::make_shared<ChannelQueue>([] {});
  std::shared_ptr<AppState> state;

 private:
  std::filesystem::path data_dir_;
};

// The temporary folder comes first among the bases, so that it exists
// before the session opens its data folder inside it.
struct TemporaryFolder {
  quorvel_persistence::testing::TempFolder temp;
};

class CommandFixture : public ::testing::Test, protected TemporaryFolder, public CommandSession {
 protected:
  CommandFixture() : CommandSession(temp.path() / "data") {}
};

}  // namespace quorvel_shell::testing
