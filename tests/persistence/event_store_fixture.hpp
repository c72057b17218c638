#pragma once

#include <memory>
#include <string>

#include "quorvel_test/fault_file_system.hpp"
#include "persistence/event_store.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "quorvel_test/unsynced_file_system.hpp"

namespace quorvel_persistence::testing {

using quorvel_application::event_store::EventEnvelope;
using quorvel_common::DateTime;
using quorvel_domain::school::events::SchoolEvent;

// 2024-09-02 08:15:00.5 UTC.
inline DateTime fixed_time() {
  DateTime at;
  at.year = 2024;
  at.month = 9;
  at.day = 2;
  at.time = {8, 15, 0, 500'000'000};
  return at;
}

// The school renamed "v{version}" by the event of that version, so that the
// name of a loaded school tells which events were applied.
inline std::string name_at(std::uint64_t version) { return "v" + std::to_string(version); }

inline EventEnvelope rename_envelope(std::uint64_t version, std::string name) {
  return EventEnvelope{version, Uuid::random(), fixed_time(), "local",
                       SchoolEvent(SchoolEvent::SchoolRenamed{std::move(name)})};
}

inline SchoolMemento named_state(const Uuid& id, const std::string& name) { return School(id, name).to_memento(); }

// A data folder with an event store over a fault-injecting file system
// (without device flushes: what these tests check does not need them).
class EventStoreFixture {
 public:
  EventStoreFixture() : fs_(std::make_shared<FaultInjectingFileSystem>(std::make_shared<UnsyncedFileSystem>())) {
    reopen();
  }

  void reopen() {
    auto opened = FileSystemEventStore::open(folder_.path(), fs_);
    if (!opened) throw std::runtime_error(opened.error().to_string());
    store_ = std::move(*opened);
  }

  FileSystemEventStore& store() { return *store_; }
  FaultInjectingFileSystem& fs() { return *fs_; }
  const path& root() const { return folder_.path(); }
  path history(const Uuid& id) const { return root() / "history" / id.to_string(); }
  path school_file(const Uuid& id) const { return root() / "schools" / (id.to_string() + ".json"); }

  // A new school "v0" with `count` renaming events after it.
  Uuid school_with_events(std::uint64_t count) {
    const Uuid id = Uuid::random();
    expect_ok(store().create(id, named_state(id, name_at(0))));
    append_renames(id, 1, count);
    return id;
  }
  void append_renames(const Uuid& id, std::uint64_t from, std::uint64_t to) {
    for (std::uint64_t version = from; version <= to; ++version)
      expect_ok(store().append(id, rename_envelope(version, name_at(version)), named_state(id, name_at(version))));
  }

  static void expect_ok(const RepositoryStatus& status) {
    if (!status) throw std::runtime_error(status.error().to_string());
  }

 private:
  TempFolder folder_;
  std::shared_ptr<FaultInjectingFileSystem> fs_;
  std::unique_ptr<FileSystemEventStore> store_;
};

}  // namespace quorvel_persistence::testing
