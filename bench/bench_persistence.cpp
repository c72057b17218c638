// Append throughput and load time of the file-system event store for a
// school with 10,000 events. Prints figures; asserts nothing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fmt/format.h>

#include "persistence/event_store.hpp"
#include "quorvel_test/unsynced_file_system.hpp"

namespace {

using namespace quorvel_persistence;
using quorvel_application::event_store::EventEnvelope;
using quorvel_common::DateTime;
using quorvel_domain::school::events::SchoolEvent;
using Clock = std::chrono::steady_clock;

// The first 10,000 appends go through a file system that skips device flushes. The next 300 go
// through one that flushes.
constexpr std::uint64_t kEvents = 10'000;
constexpr std::uint64_t kDepartments = 40;
constexpr std::uint64_t kSyncedAppends = 300;

// A name-based identifier gives department index d the same UUID every time it is computed, so
// each rename event refers to a department the school already has.
Uuid department(std::uint64_t index) {
  return Uuid::name_based(quorvel_common::uuid_namespace_oid(), "department " + std::to_string(index));
}

// A school of 40 departments; event v renames department v % 40.
class History {
 public:
  // Adds the 40 departments before genesis is taken, so the created school already holds every
  // department that the events rename.
  explicit History(const Uuid& id) : school_(id, "Institut de Proves") {
    for (std::uint64_t d = 0; d < kDepartments; ++d)
      (void)school_.add_department(department(d), "Departament " + std::to_string(d));
  }
  SchoolMemento genesis() const { return school_.to_memento(); }
  // The next event, applied to the running school.
  EventEnvelope next(std::uint64_t version) {
    SchoolEvent event(
        SchoolEvent::DepartmentRenamed{department(version % kDepartments), "Departament " + std::to_string(version)});
    (void)school_.apply(event);
    return EventEnvelope{version, Uuid::random(), DateTime::now_utc(), "local", std::move(event)};
  }
  SchoolMemento state() const { return school_.to_memento(); }

 private:
  School school_;
};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void check(const RepositoryStatus& status) {
  if (!status) {
    fmt::print(stderr, "bench_persistence: {}\n", status.error().to_string());
    std::exit(1);
  }
}

}  // namespace

int main() {
  const path root = std::filesystem::temp_directory_path() / ("quorvel-bench-" + Uuid::random().to_string());
  // Both stores open the same root, so the store that flushes continues the log that the store
  // without flushes wrote.
  auto unsynced = FileSystemEventStore::open(root, std::make_shared<testing::UnsyncedFileSystem>());
  auto synced = FileSystemEventStore::open(root);
  if (!unsynced || !synced) return 1;

  const Uuid id = Uuid::random();
  History history(id);
  // The school must be created in the store before any event is appended to it.
  check((*unsynced)->create(id, history.genesis()));
  auto start = Clock::now();
  for (std::uint64_t version = 1; version <= kEvents; ++version) {
    const EventEnvelope envelope = history.next(version);
    // Each append passes the school's state after that event together with the event.
    check((*unsynced)->append(id, envelope, history.state()));
  }
  const double build = seconds_since(start);
  fmt::print("append without device flushes: {} events in {:.2f} s, {:.0f} appends/s\n", kEvents, build,
             double(kEvents) / build);

  start = Clock::now();
  for (std::uint64_t version = kEvents + 1; version <= kEvents + kSyncedAppends; ++version) {
    const EventEnvelope envelope = history.next(version);
    check((*synced)->append(id, envelope, history.state()));
  }
  const double flushed = seconds_since(start);
  fmt::print("append with device flushes: {} events in {:.2f} s, {:.0f} appends/s\n", kSyncedAppends, flushed,
             double(kSyncedAppends) / flushed);

  // Measures the event log file for this school's id under the root.
  const std::uint64_t log_bytes = std::filesystem::file_size(root / "history" / id.to_string() / "events.jsonl");
  fmt::print("event log: {:.1f} MiB for {} events\n", double(log_bytes) / (1024.0 * 1024.0), kEvents + kSyncedAppends);

  struct Load {
    const char* what;
    std::uint64_t version;
  };
  const Load loads[] = {{"load at a snapshot version (no replay)", kEvents},
                        {"load 199 events after a snapshot (whole log parsed)", kEvents - 1},
                        {"load at head", kEvents + kSyncedAppends}};
  // Each kind of load is repeated five times and the mean time is printed.
  for (const Load& load : loads) {
    constexpr int kRepeats = 5;
    start = Clock::now();
    for (int i = 0; i < kRepeats; ++i) {
      auto loaded = (*synced)->load_at(id, load.version);
      if (!loaded) return 1;
    }
    fmt::print("{}: {:.1f} ms\n", load.what, seconds_since(start) * 1000.0 / kRepeats);
  }
  start = Clock::now();
  // No starting position and a limit of 50.
  auto page = (*synced)->read_events(id, std::nullopt, 50);
  if (!page) return 1;
  fmt::print("read_events, newest 50: {:.1f} ms\n", seconds_since(start) * 1000.0);

  // Removes the whole temporary root, including both stores' files.
  std::filesystem::remove_all(root);
  return 0;
}
