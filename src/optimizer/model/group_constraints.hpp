#pragma once

// Simultaneous groups (members share their slots) and follows groups (the
// after member's lessons sit right after the before member's, on the same
// day). Both are hard: when a group cannot be met together with the weekly
// counts, the elastic model drops sessions instead.

#include <variant>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

// What a member of a simultaneous or follows group designates.
using DesignatedMember = std::variant<quorvel_application::rostering::member::Requirement,
                                      quorvel_application::rostering::member::ElectiveBlock>;

// The member's weekly number of sessions; 0 when the input lacks it.
std::int64_t member_weekly_sessions(const WeeklyRosteringArgs& args, const DesignatedMember& designated);

// In every class slot either every member has a session or none has.
void apply_simultaneous_group_constraints(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                          const Variables& variables);

// The member with fewer weekly sessions (the before member on a tie) is tied
// to the other: each of its runs must touch a session of the other member
// on the same day, across a break only when the group allows breaks. The
// member with more sessions is free beyond that.
void apply_follows_group_constraints(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                     const Variables& variables);

}  // namespace quorvel_optimizer
