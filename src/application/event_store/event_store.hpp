#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "application/event_store/event_envelope.hpp"
#include "application/repository/repository_error.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::event_store {

using quorvel_application::repository::RepositoryError;
using quorvel_application::repository::RepositoryResult;
using quorvel_domain::memento::SchoolMemento;
using quorvel_domain::school::School;

// A school rebuilt from its stream, the version it was rebuilt at, and the
// problems the load overcame (a snapshot with broken references, a school
// list entry that could not be brought up to date), in words a user can be
// shown; empty when there were none.
struct VersionedSchool {
  School school;
  std::uint64_t version;
  std::vector<std::string> warnings;
};

// The schools' event streams as the service sees them. Every school lives as
// an append-only log of envelopes under optimistic versioning: an append is
// accepted only when its version is the stored head version plus one.
// Implementations serialise their writes; reads take no lock.
class EventStore {
 public:
  virtual ~EventStore() = default;

  // Whether rosters of a school are on disk; an empty function: none are.
  using KeepsRosters = std::function<bool(const Uuid&)>;

  // The latest state of every stored school, sorted by lower-cased name.
  // What a store repairs as it lists never takes a history whose school
  // `keeps_rosters`: a create cut short never had any.
  virtual RepositoryResult<std::vector<SchoolMemento>> list_streams(const KeepsRosters& keeps_rosters) = 0;
  // The school at its head version, and that version.
  virtual RepositoryResult<VersionedSchool> load(const Uuid& school_id) = 0;
  // The school as it was at `version`; the version returned is the one asked for.
  virtual RepositoryResult<VersionedSchool> load_at(const Uuid& school_id, std::uint64_t version) = 0;
  // A new stream at version 0 whose state is `genesis`; the id must be new.
  virtual RepositoryResult<void> create(const Uuid& school_id, const SchoolMemento& genesis) = 0;
  // Records one event with the state after it; `VersionConflict` unless the
  // envelope's version is the head version plus one.
  virtual RepositoryResult<void> append(const Uuid& school_id, const EventEnvelope& envelope,
                                        const SchoolMemento& after) = 0;
  // Newest first; only versions below `before_version` when given; at most
  // `limit` envelopes when given.
  virtual RepositoryResult<std::vector<EventEnvelope>> read_events(const Uuid& school_id,
                                                                   std::optional<std::uint64_t> before_version,
                                                                   std::optional<std::size_t> limit) = 0;
  // Removes the school's stream and full school file; `NotFound` when
  // neither existed.
  virtual RepositoryResult<void> delete_school(const Uuid& school_id) = 0;
  // Whether anything of the school is still stored, loadable or not: false
  // only once its delete committed, or when none of it is on disk (the
  // listing removes what a create that did not commit left). What is kept
  // beside a school (its rosters) may go only when this is false.
  virtual RepositoryResult<bool> holds_school(const Uuid& school_id) = 0;
};

}  // namespace quorvel_application::event_store
