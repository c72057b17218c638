#pragma once

// Places the units of every item of a PlacementProblem without breaking a
// rule the construction keeps: a class group, a teacher and a reserved room
// hold one lesson a slot; the generic rooms of a slot can seat its pooled
// lessons; an item meets at most once (one run) a day in its weekly shape;
// a follows group's tied lessons stand next to the other member's; pins
// hold; each slot keeps free enough of the teachers who may be on call
// there for the cover it requires. The search is a placement with ejection chains: each unit goes to
// the slot where it displaces the least (weighted by how often the displaced
// units have been displaced before, and a little less where its teachers
// still teach below the daily minimum that day), and the displaced units
// wait for their turn at the back of the queue. A tied lesson of a follows group may bring
// a unit of the other member along to stand beside it. The search stops
// when every unit is placed, after a number of steps, or when it has
// stopped gaining, and keeps the best week it saw. Then each hour of an
// activity whose teachers meet together gets a slot made free of their
// lessons, where the search places every session it had placed once they
// have moved. Everything it does is
// counted, never timed, and its choices come from a fixed seed, so the same
// problem gives the same week.

#include <cstdint>
#include <utility>
#include <vector>

#include "optimizer/construction/placement_problem.hpp"

namespace quorvel_optimizer::construction {

// One unit's place: the run of slots of one day it meets in, and for each
// slot of the run and each lesson of the item (members in item order, their
// needs in order) the room choice taken.
struct PlacedRun {
  int item = 0;
  std::vector<int> slots;
  std::vector<int> choices;  // choices[position * lessons + lesson]
};

// The search counts steps (placements), never time.
struct LessonSearchLimits {
  // Steps in all: this many per unit, and at least least_steps.
  std::int64_t steps_per_unit = 400;
  std::int64_t least_steps = 50'000;
  // It also gives up after this many steps (per unit, at least
  // least_patience) without placing more sessions than before.
  std::int64_t patience_per_unit = 40;
  std::int64_t least_patience = 5'000;
  std::uint64_t seed = 0x5eed'2024'0b1e'c7edULL;
};

// The lessons placed, and the slots kept free of their lessons for the
// meetings: each a meeting's number in the problem and the slot.
struct LessonWeek {
  std::vector<PlacedRun> runs;
  std::vector<std::pair<int, int>> meeting_hours;
};

LessonWeek place_lessons(const PlacementProblem& problem, const LessonSearchLimits& limits = {});

}  // namespace quorvel_optimizer::construction
