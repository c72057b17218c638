/*
 * Turns each simultaneous-group command into exactly one SchoolEvent and hands it, with the school
 * id, to record, whose result is returned unchanged. Only adding and renaming check the name
 * first. The other methods pass their arguments into the event as they are.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_simultaneous_group(
    const Uuid& school_id, const std::string& name, const std::vector<SimultaneousMember>& members) const {
  // The name check comes before new_id, so a refused name returns early without drawing an
  // identifier or recording anything.
  QUORVEL_TRY(require_name(name));
  const Uuid group_id = new_id();
  return record(school_id, SchoolEvent::SimultaneousGroupAdded{group_id, name, members});
}

ServiceResult<SchoolDetail> SchoolService::rename_simultaneous_group(const Uuid& school_id, const Uuid& group_id,
                                                                     const std::string& new_name) const {
  // Renaming applies the same name check as adding; group_id is not looked up here.
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::SimultaneousGroupRenamed{group_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_simultaneous_group_members(
    const Uuid& school_id, const Uuid& group_id, const std::vector<SimultaneousMember>& members) const {
  // The member list is not checked here: it goes into the event exactly as given, and an empty
  // list is passed on too.
  return record(school_id, SchoolEvent::SimultaneousGroupMembersSet{group_id, members});
}

ServiceResult<SchoolDetail> SchoolService::set_simultaneous_group_pattern(const Uuid& school_id, const Uuid& group_id,
                                                                          const BlockPattern& block_pattern) const {
  return record(school_id, SchoolEvent::SimultaneousGroupPatternSet{group_id, block_pattern});
}

ServiceResult<SchoolDetail> SchoolService::remove_simultaneous_group(const Uuid& school_id,
                                                                     const Uuid& group_id) const {
  return record(school_id, SchoolEvent::SimultaneousGroupRemoved{group_id});
}

}  // namespace quorvel_application::service
