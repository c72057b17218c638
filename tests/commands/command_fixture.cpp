/*
 * Builds a test session over a data folder. The normal application setup runs first; then its
 * event store, roster store and school service are replaced by ones that share a single file
 * system which skips flushes, and the new service draws time from a fixed clock and identifiers
 * from a counter. Commands then go through the dispatcher's entry point as a name plus JSON text.
 * Helpers parse the answer and record test failures, and they read back the school's files so a
 * test can compare bytes before and after a command.
 */
#include "command_fixture.hpp"

#include <algorithm>
#include <atomic>

#include <fmt/format.h>

#include "application/service/school_service.hpp"
#include "exporters/pdf_roster_exporter.hpp"
#include "persistence/event_store.hpp"
#include "persistence/roster_store/roster_store.hpp"
#include "quorvel_test/unsynced_file_system.hpp"
#include "shell/commands/command_dispatcher.hpp"
#include "shell/startup/setup.hpp"

namespace quorvel_shell::testing {
namespace {

namespace fs = std::filesystem;
namespace service = quorvel_application::service;
using quorvel_common::DateTime;
using quorvel_common::Uuid;

// 2024-09-02 08:15:00 UTC.
class FixedClock final : public service::Clock {
 public:
  DateTime now_utc() override {
    DateTime time;
    time.year = 2024;
    time.month = 9;
    time.day = 2;
    time.time = {8, 15, 0, 0};
    return time;
  }
};

// 00000000-0000-4000-8000-<n as 12 hex digits> for n = first, first + 1...
class CountingIds final : public service::IdentifierSource {
 public:
  explicit CountingIds(std::uint64_t first) : next_(first) {}
  // Worked example: with next_ at 1 the result ends in 000000000001 and next_ becomes 2; at 255
  // the tail is 0000000000ff.
  Uuid next() override { return *Uuid::parse(fmt::format("00000000-0000-4000-8000-{:012x}", next_++)); }

 private:
  // Atomic, so two threads calling next() at once still receive different numbers.
  std::atomic<std::uint64_t> next_;
};

std::string bytes_or_none(const fs::path& file) {
  // A missing file reads as the marker text, so a file appearing or disappearing changes what
  // recorded() and event_count() see.
  return fs::exists(file) ? quorvel_persistence::testing::read_bytes(file) : std::string("<none>");
}

}  // namespace

CommandSession::CommandSession(fs::path data_dir, std::uint64_t first_identifier) : data_dir_(std::move(data_dir)) {
  // Any setup failure becomes an exception, which fails the test at construction instead of
  // leaving state unset.
  if (auto created = create_data_dir(data_dir_); !created) throw std::runtime_error(created.error().to_string());
  auto set_up = set_up_application(data_dir_);
  if (!set_up) throw std::runtime_error(set_up.error().to_string());
  // state must hold the set-up result before its members are replaced below. The service is built
  // last because it takes the new event and roster stores.
  state = std::move(*set_up);
  // The same stores and service, over a file system that skips the flushes
  // and with the test's clock and identifiers.
  const auto files = std::make_shared<quorvel_persistence::testing::UnsyncedFileSystem>();
  auto events = quorvel_persistence::FileSystemEventStore::open(data_dir_, files);
  if (!events) throw std::runtime_error(events.error().to_string());
  state->events = std::move(*events);
  state->rosters =
      std::make_shared<quorvel_persistence::roster_store::FileSystemRosterStore>(data_dir_ / "rosters", files);
  state->service = std::make_shared<const service::SchoolService>(
      state->events, state->rosters, std::make_shared<quorvel_exporters::PdfRosterExporter>(),
      service::ServiceSources{std::make_shared<FixedClock>(), std::make_shared<CountingIds>(first_identifier)});
}

CommandOutcome CommandSession::call(const std::string& name, const std::string& arguments) const {
  CommandCall request;
  request.name = name;
  request.arguments = arguments;
  // Each call opens channels on the session's one queue, so whatever a command sends collects
  // where the test reads it.
  request.channels = ChannelOpener(channels, channels->page());
  request.state = state;
  return commands::answer_command(request);
}

nlohmann::json CommandSession::ok(const std::string& name, const nlohmann::json& arguments) const {
  const CommandOutcome outcome = call(name, arguments.dump());
  if (!outcome) {
    // ADD_FAILURE records a non-fatal failure and the null return lets the test carry on;
    // new_school then throws from at() because null has no "id".
    ADD_FAILURE() << name << " " << arguments.dump() << " failed: " << outcome.error();
    return nullptr;
  }
  return nlohmann::json::parse(*outcome);
}

nlohmann::json CommandSession::refused(const std::string& name, const nlohmann::json& arguments) const {
  const CommandOutcome outcome = call(name, arguments.dump());
  if (outcome) {
    // Only the first 200 characters of an unexpected success are logged.
    ADD_FAILURE() << name << " " << arguments.dump() << " succeeded: " << outcome->substr(0, 200);
    return nullptr;
  }
  // The error text is parsed, so it must be JSON: an object or a string.
  return nlohmann::json::parse(outcome.error());
}

std::string CommandSession::new_school(const std::string& name) const {
  return ok("create_school", {{"name", name}}).at("id").get<std::string>();
}

std::string CommandSession::recorded(const std::string& school_id) const {
  const fs::path history = data_dir_ / "history" / school_id;
  // The separators keep the three files apart, so bytes moving from one file to another still
  // change the result.
  return bytes_or_none(history / "events.jsonl") + "\n--\n" + bytes_or_none(history / "head.json") + "\n--\n" +
         bytes_or_none(data_dir_ / "schools" / (school_id + ".json"));
}

std::size_t CommandSession::event_count(const std::string& school_id) const {
  const std::string log = bytes_or_none(data_dir_ / "history" / school_id / "events.jsonl");
  // Counts newline characters, one per JSONL record: a log of "a\nb\n" gives 2, and a missing log
  // gives 0.
  return log == "<none>" ? 0 : static_cast<std::size_t>(std::count(log.begin(), log.end(), '\n'));
}

}  // namespace quorvel_shell::testing
