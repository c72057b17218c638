#pragma once

#include <cstdint>

#include "application/rostering/weekly_rostering_args.hpp"

namespace quorvel_application::rostering {

// The lessons a week asks for: every class group's requirements' and every
// elective block's weekly count (a block meeting counts once per slot), a
// negative count as 0, summed modulo 2^32. The optimizer reports it as the
// sessions to place; a saved result records it beside the sessions placed.
std::uint32_t count_sessions(const WeeklyRosteringArgs& args);

}  // namespace quorvel_application::rostering
