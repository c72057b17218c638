#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::pin_roster_slot(const Uuid& school_id, const RosterPin& pin) const {
  return record(school_id, SchoolEvent::RosterSlotPinned{pin});
}

// The pins go in list order (whether one fits can depend on those before
// it); a refused one ends the call and the loaded school goes with the
// pins already made, so the list is pinned whole or not at all.
ServiceResult<SchoolDetail> SchoolService::pin_roster_slots(const Uuid& school_id,
                                                            const std::vector<RosterPin>& pins) const {
  QUORVEL_TRY(require_pins(pins));
  return record(school_id, SchoolEvent::RosterSlotsPinned{pins});
}

ServiceResult<SchoolDetail> SchoolService::unpin_roster_slot(const Uuid& school_id, const RosterPin& pin) const {
  return record(school_id, SchoolEvent::RosterSlotUnpinned{pin});
}

ServiceResult<SchoolDetail> SchoolService::unpin_roster_slots(const Uuid& school_id,
                                                              const std::vector<RosterPin>& pins) const {
  QUORVEL_TRY(require_pins(pins));
  return record(school_id, SchoolEvent::RosterSlotsUnpinned{pins});
}

ServiceResult<SchoolDetail> SchoolService::clear_roster_pins(const Uuid& school_id) const {
  return record(school_id, SchoolEvent::RosterPinsCleared{});
}

}  // namespace quorvel_application::service
