/*
 * Turns names into the fixed name-based identifiers of the demo school; slot names are built from
 * the day and a spelled-out time, so one slot always hashes to one identifier.
 */
#include "application/seed/demo_identity.hpp"

#include <fmt/format.h>

namespace quorvel_application::seed {

Uuid demo_id(std::string_view name) { return Uuid::name_based(kDemoNamespace, name); }

std::string demo_time_text(TimeOfDay time) {
  // The hour is not padded, while minute and second take two digits each.
  return fmt::format("{}:{:02}:{:02}.{}", time.hour, time.minute, time.second,
                     quorvel_common::fraction_digits(time.nanosecond));
}

// Both bounds go into the name, so two slots on one day with different times get different
// identifiers.
Uuid demo_class_slot_id(DayOfWeek day, TimeOfDay start, TimeOfDay end) {
  return demo_id(fmt::format("slot:{}:{}-{}", to_string(day), demo_time_text(start), demo_time_text(end)));
}

Uuid demo_recess_slot_id(DayOfWeek day) { return demo_id(fmt::format("slot:{}:recess", to_string(day))); }

}  // namespace quorvel_application::seed
