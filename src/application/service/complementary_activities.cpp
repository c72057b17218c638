/*
 * Turns each complementary-activity command of SchoolService into one SchoolEvent recorded against
 * the given school. Text inputs are handled before any identifier is drawn: names go through
 * require_name, colours through parse_color, and an optional code through resolve_optional_code.
 * The scheduling flag becomes the ComplementaryScheduling enum through the local helper. Every
 * command other than create changes a single property, so create is the only one whose event
 * carries the whole activity.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_domain::school::ComplementaryScheduling;

// true maps to Together and false to Independent. Only the scheduling setter uses this; create
// puts its `together` flag into the event as a plain bool.
ComplementaryScheduling scheduling(bool together) {
  return together ? ComplementaryScheduling::Together : ComplementaryScheduling::Independent;
}

}  // namespace

ServiceResult<SchoolDetail> SchoolService::add_complementary_activity(const Uuid& school_id,
                                                                      const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  const Uuid activity_id = new_id();
  return record(school_id, SchoolEvent::ComplementaryActivityAdded{activity_id, name});
}

// The event's steps are the commands: add, then code and colour when given,
// hours, participants, scheduling and teaching load; the first refusal
// leaves no activity behind.
ServiceResult<SchoolDetail> SchoolService::create_complementary_activity(
    const Uuid& school_id, const std::string& name, const std::optional<std::string>& code,
    const std::optional<std::string>& color, std::int32_t weekly_hours, bool all_teachers,
    const std::vector<Uuid>& teacher_ids, bool together, bool counts_as_teaching_load) const {
  QUORVEL_TRY(require_name(name));
  std::optional<SubjectColor> parsed_color;
  // A colour is parsed only when one is given; a colour that cannot be parsed stops the command
  // before an identifier is drawn or anything is recorded.
  if (color) {
    QUORVEL_TRY_ASSIGN(parsed, parse_color(*color));
    parsed_color = parsed;
  }
  // Unlike the colour, the code passes through a call with no failure path, so it cannot refuse
  // the command at this point.
  std::optional<std::string> resolved_code = resolve_optional_code(code);
  // The identifier is drawn only after every check has passed.
  const Uuid activity_id = new_id();
  return record(school_id, SchoolEvent::ComplementaryActivityCreated{activity_id, name, std::move(resolved_code),
                                                                     parsed_color, weekly_hours, all_teachers,
                                                                     teacher_ids, together, counts_as_teaching_load});
}

ServiceResult<SchoolDetail> SchoolService::rename_complementary_activity(const Uuid& school_id, const Uuid& activity_id,
                                                                         const std::string& name) const {
  QUORVEL_TRY(require_name(name));
  return record(school_id, SchoolEvent::ComplementaryActivityRenamed{activity_id, name});
}

ServiceResult<SchoolDetail> SchoolService::set_complementary_activity_code(const Uuid& school_id,
                                                                           const Uuid& activity_id,
                                                                           const std::string& code) const {
  // The code goes into the event as given, whereas create passes its code through
  // resolve_optional_code first.
  return record(school_id, SchoolEvent::ComplementaryActivityCodeChanged{activity_id, code});
}

ServiceResult<SchoolDetail> SchoolService::set_complementary_activity_color(const Uuid& school_id,
                                                                            const Uuid& activity_id,
                                                                            const std::string& color) const {
  // The colour text must parse; a failure returns before record is called.
  QUORVEL_TRY_ASSIGN(parsed, parse_color(color));
  return record(school_id, SchoolEvent::ComplementaryActivityColorChanged{activity_id, parsed});
}

ServiceResult<SchoolDetail> SchoolService::set_complementary_activity_weekly_hours(const Uuid& school_id,
                                                                                   const Uuid& activity_id,
                                                                                   std::int32_t weekly_hours) const {
  // weekly_hours has no range check here; it goes into the event as given.
  return record(school_id, SchoolEvent::ComplementaryActivityWeeklyHoursSet{activity_id, weekly_hours});
}

ServiceResult<SchoolDetail> SchoolService::set_complementary_activity_participants(
    const Uuid& school_id, const Uuid& activity_id, bool all_teachers, const std::vector<Uuid>& teacher_ids) const {
  // all_teachers and teacher_ids travel together in one event, both exactly as given, with no
  // check here of how they combine.
  return record(school_id, SchoolEvent::ComplementaryActivityParticipantsSet{activity_id, all_teachers, teacher_ids});
}

ServiceResult<SchoolDetail> SchoolService::set_complementary_activity_scheduling(const Uuid& school_id,
                                                                                 const Uuid& activity_id,
                                                                                 bool together) const {
  return record(school_id, SchoolEvent::ComplementaryActivitySchedulingSet{activity_id, scheduling(together)});
}

ServiceResult<SchoolDetail> SchoolService::set_complementary_activity_counts_as_teaching_load(
    const Uuid& school_id, const Uuid& activity_id, bool counts_as_teaching_load) const {
  return record(school_id,
                SchoolEvent::ComplementaryActivityCountsAsTeachingLoadSet{activity_id, counts_as_teaching_load});
}

ServiceResult<SchoolDetail> SchoolService::remove_complementary_activity(const Uuid& school_id,
                                                                         const Uuid& activity_id) const {
  return record(school_id, SchoolEvent::ComplementaryActivityRemoved{activity_id});
}

}  // namespace quorvel_application::service
