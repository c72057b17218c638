#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/time.hpp"

namespace quorvel_application::dto {

using quorvel_common::TimeOfDay;

// A time of day the interface sends: the hour and the minute are the first
// two colon-separated pieces (any further pieces are not looked at), each an
// optional "+" and one or more ASCII digits worth at most 255, leading zeros
// allowed; then at most 23:59. "8:5" is 08:05 and "12:30:45" is 12:30.
// Nothing when the text is not acceptable: each caller words its own error.
// Laxer than the snapshots' "HH:MM" on purpose, as the interface always was.
std::optional<TimeOfDay> parse_time(std::string_view text);

// "HH:MM", seconds and fraction dropped: how the system shows a time of day.
inline std::string format_time(TimeOfDay time) { return quorvel_common::format_hh_mm(time); }

}  // namespace quorvel_application::dto
