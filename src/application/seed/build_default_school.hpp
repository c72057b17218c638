#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "application/seed/demo_tables.hpp"
#include "application/seed/seed_defect.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::seed {

using quorvel_common::Uuid;
using quorvel_domain::school::School;

// The weekly sessions a teacher may be given while the demo is built.
inline constexpr std::int32_t kWeeklyTeachingCap = 22;
inline constexpr std::int32_t kStudentsPerClassGroup = 24;

// A teacher as the build chooses among them: by department, in list order.
struct DemoTeacherEntry {
  Uuid id;
  Uuid department_id;
};
// The weekly sessions given to each teacher so far.
using TeacherWorkload = std::map<Uuid, std::int32_t>;

// The demo school "IES Ejemplo", built through the School commands alone,
// in a fixed order: default subject codes and colours, turn positions and
// the choice of teachers all depend on what was built before. It draws
// nothing at random, so every build yields the same school, identifier for
// identifier. The demo tables satisfy every command; the error is only
// ever a defect of the program.
SeedResult<School> build_default_school();
// The same steps over other tables.
SeedResult<School> build_school(const DemoTables& tables);

// Among the teachers of `department_id`, in list order, leaving out those
// whose workload plus `hours` would exceed `cap`: the one with the smallest
// workload, the earliest on ties. Only reads the workload. Without one,
// "seed: no teacher with capacity in the subject's department".
SeedResult<Uuid> pick_balanced_teacher(const std::vector<DemoTeacherEntry>& teachers, const Uuid& department_id,
                                       const TeacherWorkload& workload, std::int32_t hours, std::int32_t cap);

}  // namespace quorvel_application::seed
