#pragma once

#include <vector>

#include "application/validation/feasibility_check.hpp"

namespace quorvel_application::validation {

// Whether the week's on-call duty can be staffed. One duty is one slot of a
// turn; a teacher owes a number of duties in each turn. Issues, in order:
// - "VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN" (no entity; "slots",
//   "required"): slots that need cover but belong to no turn;
// then per turn in identifier order, per teacher owing duties in it:
// - "VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS" (teacher; "turnId", "assigned",
//   "slots"): more duties than the turn has slots;
// - "VALIDATION_ON_CALL_BLOCKED_IN_TURN" (teacher; "turnId", "assigned",
//   "available", "blocked"): more duties than slots the teacher has not
//   blocked;
// and after them, at most once per turn:
// - "VALIDATION_ON_CALL_UNDERSUPPLIED" (turn; "required", "available",
//   "slots", "turnSlots"): the k most demanding slots of the turn need more
//   duties than the teachers can give to k slots (one duty per slot each),
//   for the k tested first (the whole turn, then 1, 2, ...).
class OnCallSupply final : public FeasibilityCheck {
 public:
  std::vector<ValidationIssue> evaluate(const ValidationContext& context) const override;
};

}  // namespace quorvel_application::validation
