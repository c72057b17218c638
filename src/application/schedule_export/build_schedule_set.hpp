#pragma once

#include "application/exporter/export_labels.hpp"
#include "application/exporter/schedule_set.hpp"
#include "application/roster/roster_solution.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::schedule_export {

// The print-ready tables of a roster: one document per class group, teacher
// and room that has a cell, and one for on-call duty when any on-call
// session lists a teacher. `school` is the school as it was when the roster
// was computed. Pure; identifiers the school does not hold show as "?".
exporter::ScheduleSet build_schedule_set(const quorvel_domain::school::School& school,
                                         const roster::RosterSolution& roster, const exporter::ExportLabels& labels);

}  // namespace quorvel_application::schedule_export
