#pragma once

#include <string_view>

#include "common/uuid.hpp"

namespace quorvel_domain::school {

// Before on-call duty was counted per turn, each teacher had one weekly
// on-call count. Such counts are carried into a turn of this name whose
// identifier is derived from the school's, so that every rebuild of the same
// school (snapshot conversion, replay of the old event) lands on one turn.
inline constexpr std::string_view kLegacyOnCallTurnName = "General";

// The name-based (version 5, OID namespace) identifier of
// "quorvel:legacy-on-call-turn:<school id>".
quorvel_common::Uuid legacy_on_call_turn_id(const quorvel_common::Uuid& school_id);

}  // namespace quorvel_domain::school
