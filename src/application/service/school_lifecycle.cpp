#include "application/service/school_service.hpp"

#include <set>
#include <variant>

#include "common/text.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_application::repository::RepositoryError;
namespace text = quorvel_common::text;

}  // namespace

ServiceResult<SchoolSummary> SchoolService::create_school(const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  const Uuid id = new_id();
  QUORVEL_TRY(events_->create(id, School(id, name).to_memento()));
  return SchoolSummary{id, name};
}

ServiceResult<SchoolSummary> SchoolService::copy_school(const Uuid& source_id, const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  QUORVEL_TRY_ASSIGN(source, events_->load(source_id));
  if (text::ascii_fold_equal(text::trim(source.school.name()), text::trim(name))) {
    return quorvel_common::unexpected(ServiceError::invalid_argument("copy name must be different"));
  }
  const Uuid id = new_id();
  QUORVEL_TRY(events_->create(id, source.school.copy_with_identity(id, name).to_memento()));
  return SchoolSummary{id, name};
}

ServiceResult<SchoolDetail> SchoolService::rename_school(const Uuid& school_id, const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  return record(school_id, SchoolEvent::SchoolRenamed{name});
}

// The listing is where a delete cut between the two stores, or whose
// rosters could not be removed, is finished: the event store repairs its own
// files while it lists, and the rosters of a school it no longer holds go.
ServiceResult<std::vector<SchoolSummary>> SchoolService::list_schools() const {
  // A school whose rosters cannot be looked for counts as keeping some.
  QUORVEL_TRY_ASSIGN(stored, events_->list_streams([&](const Uuid& id) {
    auto held = rosters_->holds_rosters(id);
    return !held || *held;
  }));
  std::vector<SchoolSummary> schools;
  schools.reserve(stored.size());
  std::set<Uuid> listed;
  for (const auto& memento : stored) {
    schools.push_back(SchoolSummary::from(memento));
    listed.insert(schools.back().id);
  }
  rosters_->remove_leftovers([&](const Uuid& id) {
    if (listed.contains(id)) return true;
    // Created since it was listed, stored but not loadable (a history
    // without its head, a damaged one), or not known: kept.
    auto held = events_->holds_school(id);
    return !held || *held;
  });
  return schools;
}

ServiceResult<SchoolDetail> SchoolService::get_school(const Uuid& school_id) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load(school_id));
  return SchoolDetail::from(loaded.school);
}

// The school goes first: when that fails its rosters stay. Rosters that
// were never stored count as deleted.
ServiceResult<void> SchoolService::delete_school(const Uuid& school_id) const {
  QUORVEL_TRY(events_->delete_school(school_id));
  auto rosters = rosters_->delete_school(school_id);
  if (!rosters && !std::holds_alternative<RepositoryError::NotFound>(rosters.error().detail())) {
    return quorvel_common::unexpected(ServiceError(rosters.error()));
  }
  return {};
}

}  // namespace quorvel_application::service
