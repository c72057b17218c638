#pragma once

// Calls of the long-running commands as the page makes them: run_optimizer
// with its two channels, whose messages the fixture gathers per channel.

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "command_fixture.hpp"

namespace quorvel_shell::testing {

inline constexpr ChannelId kProgressChannel = 1;
inline constexpr ChannelId kActivityChannel = 2;

// What one channel delivered: its messages, parsed, and whether it ended.
struct ChannelLog {
  std::vector<nlohmann::json> messages;
  bool ended = false;
};

class LongRunningFixture : public CommandFixture {
 protected:
  // export_roster_pdfs's labels, each its own key.
  static nlohmann::json export_labels() {
    nlohmann::json labels;
    for (const char* key : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday",
                            "classSchedule", "teacherSchedule", "roomSchedule", "onCallSchedule", "classesFolder",
                            "teachersFolder", "roomsFolder", "onCall", "breakLabel", "optionsOne", "optionsMany"}) {
      labels[key] = key;
    }
    return labels;
  }

  // run_optimizer's arguments; `max_seconds` absent leaves the key out.
  static std::string run_arguments(const std::string& school,
                                   const std::optional<nlohmann::json>& max_seconds = std::nullopt) {
    nlohmann::json arguments = {{"schoolId", school},
                                {"onProgress", {{"__quorvelChannel", kProgressChannel}}},
                                {"onActivity", {{"__quorvelChannel", kActivityChannel}}}};
    if (max_seconds) arguments["maxSeconds"] = *max_seconds;
    return arguments.dump();
  }

  // A call on a thread of its own, as the window's blocking pool runs it.
  std::future<CommandOutcome> start(const std::string& name, const std::string& arguments) const {
    return std::async(std::launch::async, [this, name, arguments] { return call(name, arguments); });
  }

  // Everything the channels delivered so far.
  const std::map<ChannelId, ChannelLog>& delivered() {
    for (const ChannelDelivery& delivery : channels->take()) {
      ChannelLog& log = logs_[delivery.channel];
      if (delivery.message) {
        EXPECT_FALSE(log.ended) << "a message after the end of channel " << delivery.channel;
        log.messages.push_back(nlohmann::json::parse(*delivery.message));
      } else {
        log.ended = true;
      }
    }
    return logs_;
  }

  // Polls `condition` until it holds; the cap only guards against a hang.
  static bool eventually(const std::function<bool()>& condition, std::chrono::seconds cap = std::chrono::seconds(120)) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

 private:
  std::map<ChannelId, ChannelLog> logs_;
};

}  // namespace quorvel_shell::testing
