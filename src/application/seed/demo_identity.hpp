#pragma once

#include <string>
#include <string_view>

#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::seed {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
using quorvel_domain::school::DayOfWeek;

// The demo school is found again by this identifier alone: a school of the
// same name under another identifier is not the demo school.
inline constexpr Uuid kDemoSchoolId{
    Uuid::Bytes{0x1e, 0xd7, 0xc0, 0xde, 0x7e, 0x2b, 0x4c, 0x00, 0xa0, 0x1e, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}};
inline constexpr std::string_view kDemoSchoolName = "IES Ejemplo";

// Every entity of the demo school has a name-based (version 5) identifier
// in this namespace, so every build yields the same school, identifier for
// identifier, and stored rosters and history keep pointing at it.
inline constexpr Uuid kDemoNamespace{
    Uuid::Bytes{0x1e, 0xd7, 0xc0, 0xde, 0x7e, 0x2b, 0x4c, 0x00, 0xa0, 0x1e, 0x5e, 0xed, 0x5e, 0xed, 0x5e, 0xed}};

// The name-based identifier of `name` ("subject:Matemáticas", "teacher:T0001").
Uuid demo_id(std::string_view name);

// A time of day as the slot names spell it: the hour without a leading
// zero, two-digit minute and second, and the fraction without trailing
// zeros but with at least one digit ("8:00:00.0", "13:30:00.0"). This is
// not the event time form ("08:00:00.0"): the slot identifiers hash this
// text, so it must never change.
std::string demo_time_text(TimeOfDay time);

// "slot:Monday:8:00:00.0-8:50:00.0".
Uuid demo_class_slot_id(DayOfWeek day, TimeOfDay start, TimeOfDay end);
// "slot:Monday:recess".
Uuid demo_recess_slot_id(DayOfWeek day);

}  // namespace quorvel_application::seed
