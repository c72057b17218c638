#pragma once

// A data folder with both stores and the service over it, reached through a
// file system that can stop a write at any step (as a kill would) and then
// take back the folder changes that were not flushed (as a power cut would);
// and what a user can see in it.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "application/service/school_service.hpp"
#include "quorvel_test/fault_file_system.hpp"
#include "persistence/event_store.hpp"
#include "persistence/roster_store/roster_store.hpp"
#include "power_cut_file_system.hpp"
#include "quorvel_test/recording_exporter.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "quorvel_test/unsynced_file_system.hpp"

namespace quorvel_persistence::testing {

namespace service = quorvel_application::service;
using quorvel_application::roster::RosterSolution;
using service::SchoolService;

// 2024-09-02 08:15 UTC, always.
class StillClock final : public service::Clock {
 public:
  quorvel_common::DateTime now_utc() override {
    quorvel_common::DateTime at;
    at.year = 2024;
    at.month = 9;
    at.day = 2;
    at.time = {8, 15, 0, 0};
    return at;
  }
};

// 00000000-0000-4000-8000-<n>, n = 1, 2, 3...: the same draws give the same
// identifiers in every world.
class CountingIdentifiers final : public service::IdentifierSource {
 public:
  Uuid next() override { return nth(++drawn_); }
  static Uuid nth(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-4000-8000-{:012x}", n)); }

 private:
  std::atomic<std::uint64_t> drawn_{0};
};

class ServiceWorld {
 public:
  // Over `folder` when given (a data folder shared with other processes),
  // else over a folder of its own.
  explicit ServiceWorld(std::optional<path> folder = std::nullopt)
      : root_(folder ? *folder : own_.path()),
        power_(std::make_shared<PowerCutFileSystem>(std::make_shared<UnsyncedFileSystem>())),
        fault_(std::make_shared<FaultInjectingFileSystem>(power_)) {
    reopen();
  }

  // Fresh stores and a fresh service over the same folder: the next start.
  // With `random_ids`, the service draws random identifiers, as it does
  // when several processes share the folder one after the other.
  void reopen(std::shared_ptr<FileSystem> fs = nullptr, bool random_ids = false) {
    if (!fs) fs = fault_;
    auto opened = FileSystemEventStore::open(root_, fs);
    if (!opened) throw std::runtime_error(opened.error().to_string());
    events_ = std::shared_ptr<FileSystemEventStore>(std::move(*opened));
    rosters_ = std::make_shared<roster_store::FileSystemRosterStore>(root_ / "rosters", fs);
    service_ = std::make_unique<SchoolService>(
        events_, rosters_, exporter_,
        service::ServiceSources{std::make_shared<StillClock>(),
                                random_ids ? service::IdentifierSource::random()
                                           : std::shared_ptr<service::IdentifierSource>(
                                                 std::make_shared<CountingIdentifiers>())});
  }

  const SchoolService& service() const { return *service_; }
  FileSystemEventStore& events() { return *events_; }
  roster_store::FileSystemRosterStore& rosters() { return *rosters_; }
  FaultInjectingFileSystem& fault() { return *fault_; }
  PowerCutFileSystem& power() { return *power_; }
  const path& root() const { return root_; }
  // Every schedule set the service exported, in order.
  const quorvel_test::RecordingExporter& exported() const { return *exporter_; }
  path school_file(const Uuid& id) const { return root_ / "schools" / (id.to_string() + ".json"); }

 private:
  TempFolder own_;
  path root_;
  std::shared_ptr<PowerCutFileSystem> power_;
  std::shared_ptr<FaultInjectingFileSystem> fault_;
  std::shared_ptr<FileSystemEventStore> events_;
  std::shared_ptr<roster_store::FileSystemRosterStore> rosters_;
  std::shared_ptr<quorvel_test::RecordingExporter> exporter_ = std::make_shared<quorvel_test::RecordingExporter>();
  std::unique_ptr<SchoolService> service_;
};

// What a user sees of the schools `ids` (and of every listed school): the
// list, then each school as it loads; the two must agree.
std::string seen_schools(const SchoolService& service, const std::set<Uuid>& ids, const std::string& context);

// What a user sees of a school's rosters: the saved roster, the list of
// solved versions, and each listed version as it rebuilds. The saved roster
// must be the roster its version rebuilds to.
struct SeenRosters {
  std::string saved;
  std::string versions;
  bool operator==(const SeenRosters&) const = default;
};
SeenRosters seen_rosters(const SchoolService& service, const Uuid& school_id, const std::string& context);

// What an export of the school's roster writes must be the roster the page
// shows (`get_roster`), laid out on the school at its version; with no
// roster shown there is nothing to export. Returns the exported set's
// description, or "none".
std::string expect_export_shows_saved_roster(ServiceWorld& world, const Uuid& school_id, const std::string& context);

// A roster's full text, or "none".
std::string roster_text(const std::optional<RosterSolution>& roster);

}  // namespace quorvel_persistence::testing
