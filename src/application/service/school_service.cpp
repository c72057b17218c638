#include "application/service/school_service.hpp"

#include <utility>

#include "common/text.hpp"

namespace quorvel_application::service {

using quorvel_application::event_store::EventEnvelope;

SchoolService::SchoolService(std::shared_ptr<EventStore> events, std::shared_ptr<RosterStore> rosters,
                             std::shared_ptr<exporter::RosterExporter> exporter, ServiceSources sources)
    : events_(std::move(events)),
      rosters_(std::move(rosters)),
      exporter_(std::move(exporter)),
      sources_(std::move(sources)) {}

ServiceResult<SchoolDetail> SchoolService::mutate(const Uuid& school_id, const Change& change) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load(school_id));
  QUORVEL_TRY_ASSIGN(event, change(loaded.school));
  const EventEnvelope envelope{loaded.version + 1, new_id(), sources_.clock->now_utc(), std::string(kServiceActor),
                               std::move(event)};
  QUORVEL_TRY(events_->append(school_id, envelope, loaded.school.to_memento()));
  return SchoolDetail::from(loaded.school);
}

ServiceResult<SchoolDetail> SchoolService::record(const Uuid& school_id, SchoolEvent event) const {
  return mutate(school_id,
                [&event](School& school) -> quorvel_common::Result<SchoolEvent, quorvel_domain::DomainError> {
                  QUORVEL_TRY(school.apply(event));
                  return std::move(event);
                });
}

ServiceResult<void> SchoolService::require_name(std::string_view name) {
  if (quorvel_common::text::trim(name).empty()) {
    return quorvel_common::unexpected(ServiceError::invalid_argument("name is required"));
  }
  return {};
}

Uuid SchoolService::new_id() const { return sources_.identifiers->next(); }

SlotIdentifierSource SchoolService::slot_identifiers(std::vector<Uuid>& generated) const {
  return SlotIdentifierSource::drawing(generated, [ids = sources_.identifiers] { return ids->next(); });
}

}  // namespace quorvel_application::service
