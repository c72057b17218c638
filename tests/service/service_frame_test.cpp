// What every service method shares: the errors and their texts, the checks
// before anything is read, and the mutation recipe under concurrent callers.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "application/repository/repository_error.hpp"
#include "service_fixture.hpp"

namespace quorvel_service_test {
namespace {

using quorvel_application::event_store::EventEnvelope;
using quorvel_application::event_store::EventStore;
using quorvel_application::event_store::VersionedSchool;
using quorvel_application::repository::RepositoryError;
using quorvel_application::repository::RepositoryResult;
using quorvel_domain::DomainError;
using quorvel_domain::memento::SchoolMemento;

// Domain errors keep their own code and message unchanged. The service's own errors, and
// repository errors such as not-found and a version conflict that carries the expected and found
// versions, gain an "invalid argument", "persistence" or "export" prefix.
TEST(ServiceErrorText, WrapsDomainErrorsUnchangedAndPrefixesItsOwn) {
  const struct {
    ServiceError error;
    std::string text;
  } cases[] = {
      {DomainError(DomainError::Kind::TeacherNotFound), "TEACHER_NOT_FOUND: teacher does not exist"},
      {DomainError::requirement_locked("Bloque A"),
       "REQUIREMENT_LOCKED_BY_SIMULTANEOUS_GROUP: weekly slots are locked by simultaneous group Bloque A"},
      {ServiceError::invalid_argument("name is required"), "invalid argument: name is required"},
      {ServiceError::persistence("io error"), "persistence: io error"},
      {ServiceError::Export{"io error: disk full"}, "export: io error: disk full"},
      {RepositoryError(RepositoryError::NotFound{}), "persistence: school not found"},
      {RepositoryError(RepositoryError::VersionConflict{3, 2}), "persistence: version conflict: expected 3, found 2"},
      {RepositoryError(RepositoryError::Other{"json error: bad line"}), "persistence: json error: bad line"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.display(), c.text);
}

// Each test gets a new temporary data folder, a clock at 08:15, and identifiers counting from
// nth(1).
class ServiceFrame : public ServiceFixture {};

TEST_F(ServiceFrame, ABlankNameIsRefusedBeforeAnythingIsReadOrDrawn) {
  const Uuid unknown = CountingIds::nth(999);
  // The blank names cover the empty text, ASCII spaces, tabs and line feeds, and two non-ASCII
  // space characters, so the check is not limited to ASCII.
  for (const std::string name : {"", "   ", " \t\n", "\u3000\u00a0"}) {
    EXPECT_EQ(failure(service().create_school(name)), "invalid argument: name is required");
    // The unknown school is not even looked for.
    EXPECT_EQ(failure(service().rename_school(unknown, name)), "invalid argument: name is required");
    EXPECT_EQ(failure(service().copy_school(unknown, name)), "invalid argument: name is required");
  }
  // No identifier was drawn and no school exists afterwards. create_school refused the name before
  // drawing an id or writing anything.
  EXPECT_EQ(ids().drawn(), 0u);
  EXPECT_TRUE(ok(service().list_schools()).empty());
}

// nth(999) is never drawn in this test. Every method that takes a school id reports a missing
// school as the repository's not-found error, shown under the persistence prefix, and never as a
// domain error.
TEST_F(ServiceFrame, AnUnknownSchoolIsAPersistenceErrorNotADomainError) {
  const Uuid unknown = CountingIds::nth(999);
  const quorvel_application::roster::RosterSolution roster;
  const std::vector<std::pair<const char*, std::string>> calls = {
      {"rename", failure(service().rename_school(unknown, "x"))},
      {"copy", failure(service().copy_school(unknown, "x"))},
      {"get", failure(service().get_school(unknown))},
      {"preview", failure(service().preview_version(unknown, 0))},
      {"revert", failure(service().revert_to(unknown, 0))},
      {"delete", failure(service().delete_school(unknown))},
      {"events", failure(service().list_history(unknown, std::nullopt, std::nullopt))},
      {"history", failure(service().describe_history(unknown, std::nullopt, std::nullopt))},
      {"validate", failure(service().validate_for_rostering(unknown))},
      {"args", failure(service().build_rostering_args(unknown))},
      {"save", failure(service().save_roster(unknown, roster))},
  };
  for (const auto& [call, text] : calls) EXPECT_EQ(text, "persistence: school not found") << call;
}

// create_school draws nth(1) for the school itself. The two recorded events then draw nth(2) and
// nth(3). The department id nth(100) is passed in, not drawn. list_history gives newest first, so
// rows[0] is version 2, the later of the two events.
TEST_F(ServiceFrame, EveryChangeIsOneEventByLocalAtTheNextVersion) {
  const Uuid id = ok(service().create_school("Norte")).id;
  clock().set(FixedClock::at(9, 30));
  record(id, SchoolEvent::DepartmentAdded{CountingIds::nth(100), "Ciencias"});
  clock().set(FixedClock::at(10, 45));
  // A change that changes nothing is still one version.
  record(id, SchoolEvent::RosterPinsCleared{});
  const auto rows = ok(service().list_history(id, std::nullopt, std::nullopt));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].version, 1u);
  EXPECT_EQ(rows[0].version, 2u);
  EXPECT_EQ(rows[1].event_id, CountingIds::nth(2));
  EXPECT_EQ(rows[0].event_id, CountingIds::nth(3));
  EXPECT_EQ(rows[1].at, FixedClock::at(9, 30));
  EXPECT_EQ(rows[0].at, FixedClock::at(10, 45));
  for (const auto& row : rows) EXPECT_EQ(row.actor, "local");
}

// "ciencias" differs from the stored name only in case and is still refused as a duplicate. The
// refusal is a DomainError, the version stays at 1 and only one department exists.
TEST_F(ServiceFrame, ARefusedCommandWritesNothing) {
  const Uuid id = ok(service().create_school("Norte")).id;
  record(id, SchoolEvent::DepartmentAdded{CountingIds::nth(100), "Ciencias"});
  const auto refused = service::SchoolServiceTestAccess::record(
      service(), id, SchoolEvent::DepartmentAdded{CountingIds::nth(101), "ciencias"});
  EXPECT_EQ(failure(refused), "DUPLICATED_DEPARTMENT_NAME: another department already has that name");
  ASSERT_FALSE(refused.has_value());
  EXPECT_TRUE(std::holds_alternative<DomainError>(refused.error().detail()));
  EXPECT_EQ(version_of(id), 1u);
  EXPECT_EQ(ok(service().get_school(id)).departments.size(), 1u);
}

// Inside the change, slot_identifiers gives a source that draws from the service's CountingIds and
// notes each id in generated. Two days give two slots, nth(2) and nth(3). The event then draws
// nth(4) as its own id. Its generated_ids detail lets a replay rebuild the same slot ids.
TEST_F(ServiceFrame, ABulkCommandRecordsTheSlotIdentifiersDrawnFromTheServicesSource) {
  using quorvel_common::TimeOfDay;
  using quorvel_domain::school::DayOfWeek;
  using quorvel_domain::school::SlotKind;
  const Uuid id = ok(service().create_school("Norte")).id;
  const std::vector<DayOfWeek> days = {DayOfWeek::Monday, DayOfWeek::Tuesday};
  const SchoolDetail added =
      replays(id, ok(service::SchoolServiceTestAccess::mutate(
                      service(), id, [&](School& school) -> quorvel_common::Result<SchoolEvent, DomainError> {
                        std::vector<Uuid> generated;
                        auto source = service::SchoolServiceTestAccess::slot_identifiers(service(), generated);
                        QUORVEL_TRY(school.add_time_slot_to_days(days, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55), 1,
                                                                 SlotKind::Class, source));
                        return SchoolEvent::TimeSlotsAddedToDays{days, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55),
                                                                 1,    SlotKind::Class,     std::move(generated)};
                      })));
  ASSERT_EQ(added.bell_schedule.size(), 2u);
  EXPECT_EQ(added.bell_schedule[0].id, CountingIds::nth(2));
  EXPECT_EQ(added.bell_schedule[1].id, CountingIds::nth(3));
  const auto rows = ok(service().list_history(id, std::nullopt, std::nullopt));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].event_id, CountingIds::nth(4));
  EXPECT_EQ(rows[0].detail["generated_ids"],
            nlohmann::json({CountingIds::nth(2).to_string(), CountingIds::nth(3).to_string()}));
}

// An event store through which another write reaches the store between a
// caller's load and its append, once.
class RacingEventStore final : public EventStore {
 public:
  RacingEventStore(std::shared_ptr<EventStore> real, std::function<void()> race)
      : real_(std::move(real)), race_(std::move(race)) {}

  RepositoryResult<std::vector<SchoolMemento>> list_streams(const KeepsRosters& keeps_rosters) override {
    return real_->list_streams(keeps_rosters);
  }
  RepositoryResult<VersionedSchool> load(const Uuid& id) override { return real_->load(id); }
  RepositoryResult<VersionedSchool> load_at(const Uuid& id, std::uint64_t v) override { return real_->load_at(id, v); }
  RepositoryResult<void> create(const Uuid& id, const SchoolMemento& genesis) override {
    return real_->create(id, genesis);
  }
  RepositoryResult<void> append(const Uuid& id, const EventEnvelope& envelope, const SchoolMemento& after) override {
    // std::exchange clears race_ before calling it, so the race runs only on the first append. The
    // rename inside it goes through the fixture's service, straight to the real store, and so does
    // not come back through this wrapper.
    if (race_) std::exchange(race_, nullptr)();
    return real_->append(id, envelope, after);
  }
  RepositoryResult<std::vector<EventEnvelope>> read_events(const Uuid& id, std::optional<std::uint64_t> before,
                                                           std::optional<std::size_t> limit) override {
    return real_->read_events(id, before, limit);
  }
  RepositoryResult<void> delete_school(const Uuid& id) override { return real_->delete_school(id); }
  RepositoryResult<bool> holds_school(const Uuid& id) override { return real_->holds_school(id); }

 private:
  std::shared_ptr<EventStore> real_;
  std::function<void()> race_;
};

TEST_F(ServiceFrame, OfTwoChangesBuiltFromOneLoadTheSecondMeetsAVersionConflict) {
  const Uuid id = ok(service().create_school("v0")).id;
  replays(id, ok(service().rename_school(id, "v1")));
  // The no-op deleter lets the racing store share the fixture's event store without ever deleting
  // it.
  const std::shared_ptr<EventStore> real(&events(), [](EventStore*) {});
  const SchoolService racing(
      std::make_shared<RacingEventStore>(real, [&] { replays(id, ok(service().rename_school(id, "v2"))); }), nullptr,
      nullptr, service::ServiceSources{});
  // Loaded at 1, so its event is 2; the store, now at 2, expects 3.
  EXPECT_EQ(failure(racing.rename_school(id, "lost")), "persistence: version conflict: expected 3, found 2");
  // The refused rename left nothing behind: the store stays at version 2 and the name is the
  // racer's "v2".
  EXPECT_EQ(version_of(id), 2u);
  EXPECT_EQ(ok(service().get_school(id)).name, "v2");
}

// Four threads each try ten renames of one shared school, where their loads and appends may
// interleave, and ten renames of a school of their own.
TEST_F(ServiceFrame, ChangesFromManyThreadsEachLandOnceOrMeetAConflict) {
  const Uuid shared = ok(service().create_school("shared")).id;
  std::vector<Uuid> own;
  for (int t = 0; t < 4; ++t) own.push_back(ok(service().create_school("own " + std::to_string(t))).id);
  std::atomic<int> stored{0};
  std::atomic<int> conflicts{0};
  std::atomic<int> other_failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 10; ++i) {
        const auto renamed = service().rename_school(shared, "t" + std::to_string(t) + "." + std::to_string(i));
        if (renamed) {
          ++stored;
        } else if (failure(renamed).starts_with("persistence: version conflict: expected ")) {
          ++conflicts;
        } else {
          ++other_failures;
        }
        // A school only this thread changes never conflicts.
        if (!service().rename_school(own[static_cast<std::size_t>(t)], "n" + std::to_string(i))) ++other_failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // The ids count that follows adds 5 created schools, one id for each of the 40 renames of the
  // threads' own schools, and one for each of the 40 shared attempts, whether stored or
  // conflicting. That makes 85.
  EXPECT_EQ(other_failures.load(), 0);
  EXPECT_EQ(stored + conflicts, 40);
  EXPECT_GE(stored.load(), 1);
  // Each school starts at version 0 and each stored rename adds one version, so the shared
  // school's version equals the number of stored renames.
  EXPECT_EQ(version_of(shared), static_cast<std::uint64_t>(stored.load()));
  for (const Uuid& id : own) EXPECT_EQ(version_of(id), 10u);
  // Every stored change replays to the state the store holds.
  replays(shared, ok(service().get_school(shared)));
  // Identifiers were never handed out twice: one per created school and
  // one per stored event.
  EXPECT_EQ(ids().drawn(),
            5u + static_cast<std::uint64_t>(stored.load()) + 40u + static_cast<std::uint64_t>(conflicts.load()));
}

}  // namespace
}  // namespace quorvel_service_test
