#pragma once

// A service over real stores in a temporary data folder, with a clock and
// identifiers the test controls, so that every event line is reproducible.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "application/exporter/roster_exporter.hpp"
#include "application/service/school_service.hpp"
#include "json_text.hpp"
#include "persistence/event_store.hpp"
#include "persistence/roster_store/roster_store.hpp"
#include "quorvel_test/temp_folder.hpp"
#include "quorvel_test/unsynced_file_system.hpp"

namespace quorvel_application::service {

// Makes changes of any kind through the service's own mutation recipe.
class SchoolServiceTestAccess {
 public:
  static ServiceResult<SchoolDetail> record(const SchoolService& service, const Uuid& school_id, SchoolEvent event) {
    return service.record(school_id, std::move(event));
  }
  static ServiceResult<SchoolDetail> mutate(const SchoolService& service, const Uuid& school_id,
                                            const SchoolService::Change& change) {
    return service.mutate(school_id, change);
  }
  static SlotIdentifierSource slot_identifiers(const SchoolService& service, std::vector<Uuid>& generated) {
    return service.slot_identifiers(generated);
  }
};

}  // namespace quorvel_application::service

namespace quorvel_service_test {

namespace service = quorvel_application::service;
using quorvel_application::dto::SchoolDetail;
using quorvel_common::DateTime;
using quorvel_common::Uuid;
using quorvel_domain::school::School;
using quorvel_domain::school::events::SchoolEvent;
using service::SchoolService;
using service::ServiceError;
using service::ServiceResult;

// 2024-09-02 08:15:00 UTC, or what the test sets.
class FixedClock final : public service::Clock {
 public:
  DateTime now_utc() override {
    std::lock_guard lock(mutex_);
    return now_;
  }
  void set(DateTime at) {
    std::lock_guard lock(mutex_);
    now_ = at;
  }
  static DateTime at(std::uint8_t hour, std::uint8_t minute = 0) {
    DateTime time;
    time.year = 2024;
    time.month = 9;
    time.day = 2;
    time.time = {hour, minute, 0, 0};
    return time;
  }

 private:
  std::mutex mutex_;  // guards now_
  DateTime now_ = at(8, 15);
};

// 00000000-0000-4000-8000-<n as 12 hex digits>, n = 1, 2, 3...
class CountingIds final : public service::IdentifierSource {
 public:
  Uuid next() override { return nth(++drawn_); }
  static Uuid nth(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-4000-8000-{:012x}", n)); }
  std::uint64_t drawn() const { return drawn_; }

 private:
  std::atomic<std::uint64_t> drawn_{0};
};

template <typename E>
std::string error_text(const E& error) {
  if constexpr (requires { error.display(); }) {
    return error.display();
  } else {
    return error.to_string();
  }
}

// The value of a result that must succeed.
template <typename T, typename E>
T ok(quorvel_common::Result<T, E> result) {
  if (!result) throw std::runtime_error("call failed: " + error_text(result.error()));
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

// The display text of a result that must fail.
template <typename T>
std::string failure(const ServiceResult<T>& result) {
  return result ? std::string("<succeeded>") : result.error().display();
}

class ServiceFixture : public ::testing::Test {
 protected:
  ServiceFixture() { open(); }

  // A fresh service and fresh stores over the same folder: what the next
  // start of the program would see.
  void open() {
    const auto fs = std::make_shared<quorvel_persistence::testing::UnsyncedFileSystem>();
    auto opened = quorvel_persistence::FileSystemEventStore::open(folder_.path(), fs);
    if (!opened) throw std::runtime_error(opened.error().to_string());
    events_ = std::shared_ptr<quorvel_persistence::FileSystemEventStore>(std::move(*opened));
    rosters_ =
        std::make_shared<quorvel_persistence::roster_store::FileSystemRosterStore>(folder_.path() / "rosters", fs);
    service_ = std::make_unique<SchoolService>(events_, rosters_, nullptr, service::ServiceSources{clock_, ids_});
  }

  const SchoolService& service() const { return *service_; }
  // A service over the same stores and sources that exports through `exporter`.
  SchoolService service_with(std::shared_ptr<quorvel_application::exporter::RosterExporter> exporter) const {
    return SchoolService(events_, rosters_, std::move(exporter), service::ServiceSources{clock_, ids_});
  }
  quorvel_persistence::FileSystemEventStore& events() { return *events_; }
  quorvel_persistence::roster_store::FileSystemRosterStore& rosters() { return *rosters_; }
  FixedClock& clock() { return *clock_; }
  CountingIds& ids() { return *ids_; }
  const std::filesystem::path& root() const { return folder_.path(); }
  std::filesystem::path log_file(const Uuid& school_id) const {
    return root() / "history" / school_id.to_string() / "events.jsonl";
  }

  std::uint64_t version_of(const Uuid& school_id) { return ok(events_->load(school_id)).version; }

  // The last line of the school's event log, without its line feed.
  std::string last_event_line(const Uuid& school_id) const {
    std::string log = quorvel_persistence::testing::read_bytes(log_file(school_id));
    if (log.ends_with('\n')) log.pop_back();
    return log.substr(log.rfind('\n') + 1);
  }
  // Every file of the data folder with its bytes: equal before and after a
  // call that must write nothing.
  std::string stored_files() const {
    std::string all;
    for (const auto& [name, bytes] : quorvel_persistence::testing::files_below(root())) {
      all += name + "\n" + bytes + "\n";
    }
    return all;
  }

  // A school stored as it is, at version 0.
  Uuid store(const School& school) {
    const auto created = events_->create(school.id(), school.to_memento());
    if (!created) throw std::runtime_error(created.error().to_string());
    return school.id();
  }

  // Every successful change must be what loading the school again (a
  // replay of its log from the stores on disk) gives.
  SchoolDetail replays(const Uuid& school_id, const SchoolDetail& returned) {
    const SchoolService reopened(reopened_events(), rosters_, nullptr);
    const SchoolDetail loaded = ok(reopened.get_school(school_id));
    EXPECT_EQ(compact(loaded), compact(returned));
    return returned;
  }
  // A change through the service's own recipe, checked against a replay.
  SchoolDetail record(const Uuid& school_id, SchoolEvent event) {
    return replays(school_id, ok(service::SchoolServiceTestAccess::record(service(), school_id, std::move(event))));
  }

 private:
  std::shared_ptr<quorvel_persistence::FileSystemEventStore> reopened_events() {
    auto opened = quorvel_persistence::FileSystemEventStore::open(folder_.path());
    if (!opened) throw std::runtime_error(opened.error().to_string());
    return std::shared_ptr<quorvel_persistence::FileSystemEventStore>(std::move(*opened));
  }

  quorvel_persistence::testing::TempFolder folder_;
  std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>();
  std::shared_ptr<CountingIds> ids_ = std::make_shared<CountingIds>();
  std::shared_ptr<quorvel_persistence::FileSystemEventStore> events_;
  std::shared_ptr<quorvel_persistence::roster_store::FileSystemRosterStore> rosters_;
  std::unique_ptr<SchoolService> service_;
};

}  // namespace quorvel_service_test
