#pragma once

#include <memory>

#include "quorvel_test/fault_file_system.hpp"
#include "persistence/roster_store/roster_store.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "quorvel_test/unsynced_file_system.hpp"

namespace quorvel_persistence::testing {

using quorvel_application::roster::RosterCalculationStatus;
using quorvel_application::roster::RosterEditEvent;
using quorvel_common::Uuid;
using roster_store::FileSystemRosterStore;
using roster_store::RosterEditEnvelope;
using roster_store::RosterResultSummary;
using roster_store::RosterSolution;

// A roster told apart from others by its objective value.
inline RosterSolution roster_marked(double mark) {
  RosterSolution roster;
  roster.metadata.status = RosterCalculationStatus::Feasible;
  roster.metadata.objective_value = mark;
  roster.version = 7;
  return roster;
}

inline quorvel_common::DateTime fixed_utc() {
  quorvel_common::DateTime at;
  at.year = 2024;
  at.month = 9;
  at.day = 2;
  at.time = {8, 15, 0, 0};
  return at;
}

inline RosterEditEnvelope edit_numbered(std::uint64_t seq) {
  RosterEditEvent::OnCallUnassigned unassigned;
  unassigned.start = quorvel_common::TimeOfDay::hm(8, 0);
  unassigned.teacher_id = *quorvel_common::Uuid::parse("0b7f3c2e-5a4d-4f3e-9c1b-2d6e8f0a1b2c");
  return RosterEditEnvelope{seq, quorvel_common::Uuid::random(), fixed_utc(), "local", RosterEditEvent(unassigned)};
}

inline RosterResultSummary summary_of(std::uint64_t version) {
  RosterResultSummary summary;
  summary.version = version;
  summary.status = RosterCalculationStatus::Optimal;
  summary.objective_value = 12.5;
  summary.solved_at = fixed_utc();
  summary.sessions_placed = 30;
  summary.sessions_total = 32;
  return summary;
}

// The digest an edit of the version must name, as a reader would find it
// just before editing; 0 for a version not stored.
inline std::uint64_t base_of(quorvel_application::repository::RosterStore& store, const Uuid& id,
                             std::uint64_t version) {
  auto stored = store.read_version(id, version);
  return stored && *stored ? (*stored)->base_digest : 0;
}

// A `rosters` folder with a roster store over a fault-injecting file
// system (without device flushes: what these tests check does not need them).
class RosterStoreFixture {
 public:
  RosterStoreFixture()
      : fs_(std::make_shared<FaultInjectingFileSystem>(std::make_shared<UnsyncedFileSystem>())),
        store_(std::make_unique<FileSystemRosterStore>(folder_.path() / "rosters", fs_)) {}

  FileSystemRosterStore& store() { return *store_; }
  FaultInjectingFileSystem& fs() { return *fs_; }
  path root() const { return folder_.path() / "rosters"; }
  path version_file(const Uuid& id, std::uint64_t version, const char* suffix) const {
    return root() / id.to_string() / (std::to_string(version) + suffix);
  }
  path results_file(const Uuid& id) const { return root() / (id.to_string() + ".results.jsonl"); }

 private:
  TempFolder folder_;
  std::shared_ptr<FaultInjectingFileSystem> fs_;
  std::unique_ptr<FileSystemRosterStore> store_;
};

}  // namespace quorvel_persistence::testing
