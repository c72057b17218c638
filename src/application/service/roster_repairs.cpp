#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "application/count32.hpp"
#include "application/dto/time_text.hpp"
#include "application/service/school_service.hpp"

namespace quorvel_application::service {

namespace {

using quorvel_application::dto::RoomDto;

// Repairs carry display texts for the interface and, since one-click apply
// came, the identifiers of what they change; a repair without them, or
// naming something the school no longer has, cannot be applied.
ServiceError predates_one_click_apply() {
  return ServiceError::invalid_argument("this repair predates one-click apply");
}

// What rooms added for missing rooms are called ("Aula extra 2" and so on
// when taken).
constexpr std::string_view kExtraRoomName = "Aula extra";
// Their capacity when the school has no class group to size them by.
constexpr std::int32_t kExtraRoomCapacityWithoutClassGroups = 30;

// The first slot in identifier order on the repair's day (0 = Monday) whose
// start, written "HH:MM", is exactly the repair's text.
ServiceResult<Uuid> repair_slot_id(const School& school, std::uint8_t day, std::string_view start) {
  for (const auto* slot : school.schedule().time_slots()) {
    if (static_cast<std::uint8_t>(slot->day_of_week) == day && dto::format_time(slot->start_time) == start) {
      return slot->id;
    }
  }
  return quorvel_common::unexpected(ServiceError::invalid_argument("the repaired slot no longer exists"));
}

// `base` when no room has that name, else the first free "base n", n = 2, 3...
std::string free_room_name(const std::vector<RoomDto>& rooms, std::string_view base) {
  std::set<std::string, std::less<>> taken;
  for (const RoomDto& room : rooms) taken.insert(room.name);
  if (!taken.contains(base)) return std::string(base);
  for (std::uint64_t n = 2;; ++n) {
    std::string name = fmt::format("{} {}", base, n);
    if (!taken.contains(name)) return name;
  }
}

// Repair amounts are unsigned 32-bit and meet the school's signed 32-bit
// counts. An amount past the signed range is more than any count holds and
// reads as the largest one, so that it takes the whole count away (or, for
// a cap, raises it as far as it goes); within the range the arithmetic is
// the plain one. Room repairs read the amount as the signed count it would
// wrap to and add at least one room, so an amount past the range adds one.
std::int32_t amount(std::uint32_t value) { return count32::saturated(value); }
std::int32_t room_repetitions(std::uint32_t missing) { return std::max(count32::of(missing), 1); }

// One repair kind each; every change goes through the service's own
// editing methods, which load the school again and record their events.
struct RepairApplication {
  const SchoolService& service;
  const Uuid& school_id;
  const School& school;

  ServiceResult<SchoolDetail> operator()(const RosterRepair::UnblockTeacherSlot& r) const {
    if (!r.teacher_id) return quorvel_common::unexpected(predates_one_click_apply());
    QUORVEL_TRY_ASSIGN(slot_id, repair_slot_id(school, r.day, r.start));
    return service.clear_teacher_slot_avoidance(school_id, *r.teacher_id, slot_id);
  }

  // The cap rises even while it is switched off, and stays off.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::RaiseWeeklyCap& r) const {
    RosteringObjectives objectives = school.rostering_objectives();
    auto& maximum = objectives.max_weekly_in_school_slots.maximum;
    maximum = count32::add_saturated(maximum, amount(r.extra));
    return service.set_rostering_objectives(school_id, objectives);
  }

  // A minimum that would reach 0 is switched off instead, keeping its number.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::EaseDailyMinimum& r) const {
    RosteringObjectives objectives = school.rostering_objectives();
    auto& setting = objectives.min_daily_teaching_slots;
    const std::int32_t eased = count32::sub(setting.minimum, amount(r.shortfall));
    if (eased > 0) {
      setting.minimum = eased;
    } else {
      setting.enabled = false;
    }
    return service.set_rostering_objectives(school_id, objectives);
  }

  // A requirement left without lessons goes; a block keeps at least one.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::DropSessions& r) const {
    if (r.class_group_id && r.subject_id) {
      const auto* group = school.find_class_group(*r.class_group_id);
      const auto* requirement = group == nullptr ? nullptr : group->requirement_for(*r.subject_id);
      if (requirement == nullptr) return quorvel_common::unexpected(predates_one_click_apply());
      const std::int32_t left = count32::sub(requirement->weekly_slots_required, amount(r.count));
      if (left <= 0) return service.remove_weekly_subject_requirement(school_id, *r.class_group_id, *r.subject_id);
      return service.assign_weekly_subject_requirement(school_id, *r.class_group_id, *r.subject_id, left);
    }
    if (r.elective_block_id) {
      const auto* block = school.find_elective(*r.elective_block_id);
      if (block == nullptr) return quorvel_common::unexpected(predates_one_click_apply());
      const std::int32_t left = count32::sub(block->weekly_slots_required, amount(r.count));
      return service.set_elective_block_weekly_slots(school_id, *r.elective_block_id, std::max(left, 1));
    }
    return quorvel_common::unexpected(predates_one_click_apply());
  }

  // The slot asks for fewer on-call teachers; none are assigned.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::AddOnCallCover& r) const {
    QUORVEL_TRY_ASSIGN(slot_id, repair_slot_id(school, r.day, r.start));
    const std::int32_t required = school.schedule().find(slot_id)->on_call_teachers_required;
    const std::int32_t lowered = std::max(count32::sub(required, amount(r.missing)), 0);
    return service.set_time_slot_on_call_teachers_required(school_id, slot_id, lowered);
  }

  // An activity left without hours goes.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::CompleteActivity& r) const {
    const auto* activity = r.activity_id ? school.find_complementary_activity(*r.activity_id) : nullptr;
    if (activity == nullptr) return quorvel_common::unexpected(predates_one_click_apply());
    const std::int32_t left = count32::sub(activity->weekly_hours, amount(r.missing));
    if (left <= 0) return service.remove_complementary_activity(school_id, activity->id);
    return service.set_complementary_activity_weekly_hours(school_id, activity->id, left);
  }

  // Generic rooms as large as the largest class group.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::AddRooms& r) const {
    std::int32_t capacity = kExtraRoomCapacityWithoutClassGroups;
    if (const auto groups = school.class_groups(); !groups.empty()) {
      capacity = (*std::max_element(groups.begin(), groups.end(), [](const auto* a, const auto* b) {
                   return a->number_of_students < b->number_of_students;
                 }))->number_of_students;
    }
    return add_rooms(kExtraRoomName, capacity, {}, room_repetitions(r.missing));
  }

  // Capacity comes as more rooms like the one that was too small.
  ServiceResult<SchoolDetail> operator()(const RosterRepair::AddRoomCapacity& r) const {
    const auto* room = r.room_id ? school.find_room(*r.room_id) : nullptr;
    if (room == nullptr) return quorvel_common::unexpected(predates_one_click_apply());
    const std::vector<Uuid> subject_ids(room->subject_ids.begin(), room->subject_ids.end());
    return add_rooms(room->name, room->capacity, subject_ids, room_repetitions(r.missing));
  }

  ServiceResult<SchoolDetail> operator()(const RosterRepair::UnpinSlot& r) const {
    QUORVEL_TRY_ASSIGN(slot_id, repair_slot_id(school, r.day, r.start));
    if (r.class_group_id && r.subject_id) {
      return service.unpin_roster_slot(school_id, RosterPin::session(*r.class_group_id, *r.subject_id, slot_id));
    }
    if (r.elective_block_id) {
      return service.unpin_roster_slot(school_id, RosterPin::elective_block_slot(*r.elective_block_id, slot_id));
    }
    return quorvel_common::unexpected(predates_one_click_apply());
  }

  // Each room is one event; a failure keeps the rooms added before it.
  ServiceResult<SchoolDetail> add_rooms(std::string_view base, std::int32_t capacity,
                                        const std::vector<Uuid>& subject_ids, std::int32_t repetitions) const {
    SchoolDetail detail = SchoolDetail::from(school);
    for (std::int32_t i = 0; i < repetitions; ++i) {
      QUORVEL_TRY_ASSIGN(added, service.add_room(school_id, free_room_name(detail.rooms, base), capacity, subject_ids));
      detail = std::move(added);
    }
    return detail;
  }
};

}  // namespace

// The school is read once for the values a repair starts from; each method
// it calls loads it again, so a change made in between is built upon.
ServiceResult<SchoolDetail> SchoolService::apply_roster_repair(const Uuid& school_id,
                                                               const RosterRepair& repair) const {
  QUORVEL_TRY_ASSIGN(loaded, events_->load(school_id));
  return std::visit(RepairApplication{*this, school_id, loaded.school}, repair.variant);
}

}  // namespace quorvel_application::service
