#pragma once

#include <cstdint>
#include <optional>

#include "application/rostering/weekly_rostering_args.hpp"

// Who teaches what, as the capacity and load checks count it.
namespace quorvel_application::validation {

// A requirement or elective subject is taught by its teacher and by its
// co-teacher alike.
inline bool teaches(const std::optional<quorvel_common::Uuid>& teacher,
                    const std::optional<quorvel_common::Uuid>& co_teacher, const quorvel_common::Uuid& id) {
  return teacher == id || co_teacher == id;
}

// How many of the block's subjects the teacher teaches or co-teaches (each
// subject once).
std::int32_t subjects_taught_in(const rostering::RosteringElectiveBlock& block, const quorvel_common::Uuid& teacher);

// The weekly lessons of a teacher: every requirement taught (once, even when
// the teacher is also its co-teacher), and every elective block's lessons
// once per subject of it the teacher teaches.
std::int32_t lessons_taught(const rostering::WeeklyRosteringArgs& args, const quorvel_common::Uuid& teacher);

}  // namespace quorvel_application::validation
