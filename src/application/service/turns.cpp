#include "application/service/school_service.hpp"

#include "common/text.hpp"

namespace quorvel_application::service {

namespace {

// Turns are the one family whose names the service trims: the stored, the
// shown and the recorded name are all the trimmed one.
std::string trimmed(std::string_view name) { return std::string(quorvel_common::text::trim(name)); }

}  // namespace

ServiceResult<SchoolDetail> SchoolService::add_turn(const Uuid& school_id, const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  const Uuid turn_id = new_id();
  return record(school_id, SchoolEvent::TurnAdded{turn_id, trimmed(name)});
}

ServiceResult<SchoolDetail> SchoolService::rename_turn(const Uuid& school_id, const Uuid& turn_id,
                                                       const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::TurnRenamed{turn_id, trimmed(new_name)});
}

ServiceResult<SchoolDetail> SchoolService::reorder_turns(const Uuid& school_id,
                                                         const std::vector<Uuid>& ordered_ids) const {
  return record(school_id, SchoolEvent::TurnsReordered{ordered_ids});
}

ServiceResult<SchoolDetail> SchoolService::remove_turn(const Uuid& school_id, const Uuid& turn_id) const {
  return record(school_id, SchoolEvent::TurnRemoved{turn_id});
}

}  // namespace quorvel_application::service
