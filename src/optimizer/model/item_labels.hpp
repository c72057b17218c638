#pragma once

#include <string>

#include "optimizer/model/relaxation.hpp"

namespace quorvel_optimizer {

using quorvel_application::rostering::WeeklyRosteringArgs;

// The display label of what loses sessions: "class group/subject" with no
// spaces, or "elective " and the block's name; an unknown name reads "?".
std::string describe_item(const WeeklyRosteringArgs& args, const SessionItem& item);

}  // namespace quorvel_optimizer
