#include "application/service/school_service.hpp"

namespace quorvel_application::service {

// The school narrows what it stores (minimum 1..8, maximum at least 1,
// levels at most 4); the event keeps the values as they came, and replay
// narrows them the same way again.
ServiceResult<SchoolDetail> SchoolService::set_rostering_objectives(const Uuid& school_id,
                                                                    const RosteringObjectives& objectives) const {
  return record(school_id, SchoolEvent::RosteringObjectivesSet{objectives});
}

}  // namespace quorvel_application::service
