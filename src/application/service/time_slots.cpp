/*
 * Turns time-slot commands into SchoolEvents for one school. Single-slot commands build the event
 * up front and hand it to record. Commands that create several slots go through mutate instead:
 * the School aggregate makes the slots and draws their identifiers, and the event is built from
 * what it drew. Start and end strings are parsed by parse_slot_times first, so a bad time stops
 * the command before an identifier is drawn or the school is touched.
 */
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_domain::DomainError;
using ChangeResult = quorvel_common::Result<SchoolEvent, DomainError>;

}  // namespace

ServiceResult<SchoolDetail> SchoolService::add_time_slot(const Uuid& school_id, DayOfWeek day_of_week,
                                                         const std::string& start_time, const std::string& end_time,
                                                         std::int32_t on_call_teachers_required, SlotKind kind) const {
  QUORVEL_TRY_ASSIGN(times, parse_slot_times(start_time, end_time));
  // Drawn only after the times parse, and carried in the event so the new slot's id is the
  // recorded one.
  const Uuid time_slot_id = new_id();
  return record(school_id, SchoolEvent::TimeSlotAdded{time_slot_id, day_of_week, times.start, times.end,
                                                      on_call_teachers_required, kind});
}

// The slots' identifiers are drawn while the command runs, one per slot it
// makes, and recorded so that replay gives the same ones.
ServiceResult<SchoolDetail> SchoolService::add_time_slot_to_days(
    const Uuid& school_id, const std::vector<DayOfWeek>& days, const std::string& start_time,
    const std::string& end_time, std::int32_t on_call_teachers_required, SlotKind kind) const {
  QUORVEL_TRY_ASSIGN(times, parse_slot_times(start_time, end_time));
  return mutate(school_id, [&](School& school) -> ChangeResult {
    // The source fills this while the school adds slots. It is moved into the event only after
    // add_time_slot_to_days returns, so the event holds every id that call drew.
    std::vector<Uuid> generated;
    SlotIdentifierSource source = slot_identifiers(generated);
    QUORVEL_TRY(school.add_time_slot_to_days(days, times.start, times.end, on_call_teachers_required, kind, source));
    // Reached only when the school call succeeded, so the event is built only for a change the
    // aggregate accepted.
    return SchoolEvent::TimeSlotsAddedToDays{days, times.start,         times.end, on_call_teachers_required,
                                             kind, std::move(generated)};
  });
}

ServiceResult<SchoolDetail> SchoolService::copy_day_time_slots(const Uuid& school_id, DayOfWeek from_day,
                                                               const std::vector<DayOfWeek>& to_days) const {
  return mutate(school_id, [&](School& school) -> ChangeResult {
    std::vector<Uuid> generated;
    SlotIdentifierSource source = slot_identifiers(generated);
    // The school decides how many slots copying makes, so the number of ids in generated is known
    // only after this call.
    QUORVEL_TRY(school.copy_day_time_slots(from_day, to_days, source));
    return SchoolEvent::DayTimeSlotsCopied{from_day, to_days, std::move(generated)};
  });
}

ServiceResult<SchoolDetail> SchoolService::set_time_slot_on_call_teachers_required(
    const Uuid& school_id, const Uuid& time_slot_id, std::int32_t on_call_teachers_required) const {
  return record(school_id, SchoolEvent::TimeSlotOnCallTeachersRequiredSet{time_slot_id, on_call_teachers_required});
}

ServiceResult<SchoolDetail> SchoolService::set_time_slot_turn(const Uuid& school_id, const Uuid& time_slot_id,
                                                              const std::optional<Uuid>& turn_id) const {
  return record(school_id, SchoolEvent::TimeSlotTurnSet{time_slot_id, turn_id});
}

ServiceResult<SchoolDetail> SchoolService::set_time_slots_turn(const Uuid& school_id,
                                                               const std::vector<Uuid>& time_slot_ids,
                                                               const std::optional<Uuid>& turn_id) const {
  return record(school_id, SchoolEvent::TimeSlotsTurnSet{time_slot_ids, turn_id});
}

ServiceResult<SchoolDetail> SchoolService::remove_time_slot(const Uuid& school_id, const Uuid& time_slot_id) const {
  return record(school_id, SchoolEvent::TimeSlotRemoved{time_slot_id});
}

}  // namespace quorvel_application::service
