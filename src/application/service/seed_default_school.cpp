#include <utility>
#include <variant>

#include "application/seed/build_default_school.hpp"
#include "application/seed/demo_history.hpp"
#include "application/seed/demo_identity.hpp"
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

using quorvel_application::event_store::EventEnvelope;

// Only a missing demo school is seeded: any other load failure leaves the
// stored files for the user to recover rather than writing over them. The
// store refuses to create a school over a history that is still on disk,
// so a half-deleted demo school stops start-up instead of being replaced.
// Nothing written is undone: a partly seeded demo school is found by the
// next start and kept.
quorvel_common::Result<void, SeedError> SchoolService::seed_default_school_if_missing() const {
  const Uuid school_id = seed::kDemoSchoolId;
  const auto stored = events_->load(school_id);
  if (stored) return {};
  if (!std::holds_alternative<RepositoryError::NotFound>(stored.error().detail())) {
    return quorvel_common::unexpected(ServiceError(stored.error()));
  }
  QUORVEL_TRY_ASSIGN(school, seed::build_default_school());
  QUORVEL_TRY(events_->create(school_id, school.to_memento()));
  seed::DemoHistory history = seed::demo_history_and_rosters(school, sources_.clock->now_utc());
  // The stream was created just above, so the events' positions in the
  // list are the versions they get.
  std::uint64_t version = 0;
  for (seed::DemoEvent& demo : history.events) {
    (void)school.apply(demo.event);
    const EventEnvelope envelope{++version, new_id(), demo.at, std::move(demo.actor), std::move(demo.event)};
    QUORVEL_TRY(events_->append(school_id, envelope, school.to_memento()));
  }
  for (const seed::DemoRoster& roster : history.rosters) {
    QUORVEL_TRY(rosters_->save_version(school_id, roster.version, roster.solution));
    QUORVEL_TRY(rosters_->record_result(school_id, roster.summary));
  }
  return {};
}

}  // namespace quorvel_application::service
