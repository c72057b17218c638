/*
 * Holds the frame that every SchoolService change goes through, plus the static checks on
 * arguments. mutate loads the school at its head version and runs the change on that loaded copy,
 * which gives back the event. It then appends the event at the next version along with the state
 * after the change, and answers from that same school. record is mutate with School::apply of the
 * event as the change. Identifiers and the time come from sources_.
 */
#include "application/service/school_service.hpp"

#include <utility>

#include "application/dto/time_text.hpp"
#include "common/text.hpp"

namespace quorvel_application::service {

using quorvel_application::event_store::EventEnvelope;

SchoolService::SchoolService(std::shared_ptr<EventStore> events, std::shared_ptr<RosterStore> rosters,
                             std::shared_ptr<exporter::RosterExporter> exporter, ServiceSources sources)
    : events_(std::move(events)),
      rosters_(std::move(rosters)),
      exporter_(std::move(exporter)),
      sources_(std::move(sources)) {}

// If another event was appended after this load, loaded.version + 1 is no longer the next version
// and append refuses it. Nothing here retries.
ServiceResult<SchoolDetail> SchoolService::mutate(const Uuid& school_id, const Change& change) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load(school_id));
  QUORVEL_TRY_ASSIGN(event, change(loaded.school));
  const EventEnvelope envelope{loaded.version + 1, new_id(), sources_.clock->now_utc(), std::string(kServiceActor),
                               std::move(event)};
  // The memento is taken after the change, so the stored state and the answer both reflect the
  // event.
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

ServiceResult<SubjectColor> SchoolService::parse_color(std::string_view text) {
  QUORVEL_TRY_ASSIGN(color, SubjectColor::parse(text));
  return color;
}

// For example, "  AB " gives "AB", and "   " or no code at all gives none.
std::optional<std::string> SchoolService::resolve_optional_code(const std::optional<std::string>& code) {
  if (!code) return std::nullopt;
  const std::string_view trimmed = quorvel_common::text::trim(*code);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

ServiceResult<SchoolService::SlotTimes> SchoolService::parse_slot_times(std::string_view start_time,
                                                                        std::string_view end_time) {
  // When both texts fail to read, only the start_time error is returned.
  const auto start = dto::parse_time(start_time);
  if (!start) return quorvel_common::unexpected(ServiceError::invalid_argument("start_time must be HH:MM"));
  const auto end = dto::parse_time(end_time);
  if (!end) return quorvel_common::unexpected(ServiceError::invalid_argument("end_time must be HH:MM"));
  return SlotTimes{*start, *end};
}

ServiceResult<void> SchoolService::require_pins(const std::vector<RosterPin>& pins) {
  if (pins.empty()) return quorvel_common::unexpected(ServiceError::invalid_argument("no pins given"));
  return {};
}

Uuid SchoolService::new_id() const { return sources_.identifiers->next(); }

SlotIdentifierSource SchoolService::slot_identifiers(std::vector<Uuid>& generated) const {
  return SlotIdentifierSource::drawing(generated, [ids = sources_.identifiers] { return ids->next(); });
}

}  // namespace quorvel_application::service
