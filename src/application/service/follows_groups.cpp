/*
 * Records follows-group commands on a school. Each method wraps its arguments in one SchoolEvent
 * and hands it, with the school id, to record, returning whatever SchoolDetail or error that gives
 * back. Only adding and renaming check the name first. Only adding draws a fresh group identifier.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

ServiceResult<SchoolDetail> SchoolService::add_follows_group(const Uuid& school_id, const std::string& name,
                                                             const FollowsMember& before, const FollowsMember& after,
                                                             bool allow_break) const {
  // The name is checked before the identifier is drawn, so a refused name returns early without
  // ever calling new_id.
  QUORVEL_TRY(require_name(name));
  const Uuid group_id = new_id();
  return record(school_id, SchoolEvent::FollowsGroupAdded{group_id, name, before, after, allow_break});
}

ServiceResult<SchoolDetail> SchoolService::rename_follows_group(const Uuid& school_id, const Uuid& group_id,
                                                                const std::string& new_name) const {
  QUORVEL_TRY(require_name(new_name));
  return record(school_id, SchoolEvent::FollowsGroupRenamed{group_id, new_name});
}

ServiceResult<SchoolDetail> SchoolService::set_follows_group_members(const Uuid& school_id, const Uuid& group_id,
                                                                     const FollowsMember& before,
                                                                     const FollowsMember& after) const {
  // No check runs here before record: before and after go into the event exactly as given.
  return record(school_id, SchoolEvent::FollowsGroupMembersSet{group_id, before, after});
}

ServiceResult<SchoolDetail> SchoolService::set_follows_group_allow_break(const Uuid& school_id, const Uuid& group_id,
                                                                         bool allow_break) const {
  return record(school_id, SchoolEvent::FollowsGroupAllowBreakSet{group_id, allow_break});
}

ServiceResult<SchoolDetail> SchoolService::remove_follows_group(const Uuid& school_id, const Uuid& group_id) const {
  return record(school_id, SchoolEvent::FollowsGroupRemoved{group_id});
}

}  // namespace quorvel_application::service
