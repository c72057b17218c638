#pragma once

#include <optional>

#include "application/rostering/weekly_rostering_args.hpp"
#include "domain/school/assignment_member.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::rostering {

// Copies the school's week into the optimizer's input, pins included.
// Never fails: references that no longer resolve (group members, avoided,
// blocked and pinned slots that are gone) are left out, and the checks and
// the optimizer report what remains wrong. The order of `slots` differs from
// one call to the next on purpose, so that nothing comes to depend on it.
WeeklyRosteringArgs rostering_args_from(const quorvel_domain::school::School& school);

// A group member of the school as the input names it, or nothing when it no
// longer resolves: an elective block must exist; a class group must exist
// and still require the subject.
std::optional<RosteringFollowsMember> rostering_follows_member(const quorvel_domain::school::School& school,
                                                               const quorvel_domain::school::FollowsMember& member);
std::optional<RosteringSimultaneousMember> rostering_simultaneous_member(
    const quorvel_domain::school::School& school, const quorvel_domain::school::SimultaneousMember& member);

}  // namespace quorvel_application::rostering
