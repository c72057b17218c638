#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::rostering {

namespace json = quorvel_common::json;
using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::SlotKind;

// One time slot of the bell schedule as the optimizer, the checks, rosters
// and edit logs see it. It has no identifier: a slot *is* its six fields, so
// two time slots that differ only in their on-call count, kind or turn are
// different slots, and every slot-keyed map keys by the whole value.
struct RosteringSlot {
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start;
  TimeOfDay end;
  std::int32_t on_call_teachers_required = 0;
  SlotKind kind = SlotKind::Class;
  std::optional<Uuid> turn_id;

  bool is_class() const { return kind == SlotKind::Class; }

  static constexpr std::string_view kRecordName = "RosteringSlot";
  static void fields(auto& self, auto& f) {
    f.required("dayOfWeek", self.day_of_week);
    f.required("start", self.start, json::with_fraction);
    f.required("end", self.end, json::with_fraction);
    f.defaulted("onCallTeachersRequired", self.on_call_teachers_required);
    f.defaulted("kind", self.kind);
    f.defaulted("turnId", self.turn_id);
  }
  bool operator==(const RosteringSlot&) const = default;
};

// JSON: {"dayOfWeek","start","end","onCallTeachersRequired","kind","turnId"}
// with times as "HH:MM:SS.f". Reading requires the day and both times;
// the count defaults to 0, the kind to "Class", the turn to none.
QUORVEL_DECLARE_RECORD_JSON(RosteringSlot)

}  // namespace quorvel_application::rostering

// Covers the six fields in declaration order (the turn as presence, then its
// bytes), matching equality.
template <>
struct std::hash<quorvel_application::rostering::RosteringSlot> {
  std::size_t operator()(const quorvel_application::rostering::RosteringSlot& slot) const noexcept;
};
