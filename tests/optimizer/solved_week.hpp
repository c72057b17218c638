#pragma once

// Building an elastic model and solving it through the real CP-SAT, then
// reading where the lessons went.

#include <vector>

#include "model_view.hpp"
#include "optimizer/model/elastic_model.hpp"

namespace solved_week {

using quorvel_application::rostering::RosteringSlot;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_common::Uuid;
using quorvel_optimizer::ElasticModel;
using quorvel_optimizer::Relaxation;

struct SolvedWeek {
  ElasticModel elastic;
  model_view::CpSolverResponse response;

  // The slots in which a class group's requirement is placed, in time order.
  std::vector<RosteringSlot> lessons(const Uuid& class_group, const Uuid& subject) const;
  std::vector<RosteringSlot> meetings(const Uuid& elective_block) const;
  std::vector<Relaxation> active() const;
  std::int64_t penalty() const;
};

// Minimises the penalty, plus the preferences when `include_soft`.
SolvedWeek solve(const WeeklyRosteringArgs& args, bool include_soft = false);

bool earlier(const RosteringSlot& a, const RosteringSlot& b);

}  // namespace solved_week
