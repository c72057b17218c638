#pragma once

// Complementary activities and on-call duties placed around the lessons a
// construction has placed: first the hours the lessons kept free for
// meetings, each in its slot; then greedily, an activity's hours in slots
// where all its teachers are free, as far as it can leaving each slot the
// teachers its cover needs; then as much on-call cover as the free teachers who owe duty
// in each slot's turn can give (a maximum flow). Neither takes a
// teacher's Blocked slot or raises a teacher above the weekly in-school
// maximum, and on-call duty never exceeds what a teacher owes in a turn.

#include <span>
#include <vector>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer::construction {

// A slot the lessons were kept out of for an hour of an activity whose
// teachers meet together; `activity` indexes the model's complementary
// variables.
struct KeptHour {
  std::size_t activity = 0;
  RosteringSlot slot;
};

// `chosen` holds, by model variable number, the variables already set true;
// the duties and activities placed are added to it.
void place_duties(const WeeklyRosteringArgs& args, const Variables& variables, std::span<const KeptHour> kept,
                  std::vector<bool>& chosen);

}  // namespace quorvel_optimizer::construction
