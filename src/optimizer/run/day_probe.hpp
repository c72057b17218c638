#pragma once

// The day probe: a small model that keeps only how many lessons each
// requirement, elective block, class group and teacher has on each day. Its
// best bound tells early whether some requirement must give way, long
// before the week model's search knows. It runs on the run's own thread and
// cannot be stopped.

#include <cstdint>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "optimizer/model/variables.hpp"
#include "optimizer/run/solve_runtime.hpp"
#include "optimizer/run/stream_state.hpp"

namespace quorvel_optimizer {

using SlotResourceSet = std::unordered_set<SlotResource, SlotResourceHash>;

// (class group, slot) for every slot in which a class group must not be taught.
SlotResourceSet blocked_group_slots(const WeeklyRosteringArgs& args);

}  // namespace quorvel_optimizer

namespace quorvel_optimizer {

// Everything the probe reads.
struct DayProbeInputs {
  // Each day that has class slots, with its class slots in start order.
  std::vector<std::pair<DayNumber, std::vector<RosteringSlot>>> class_days;
  const WeeklyRosteringArgs& args;
  SlotResourceSet blocked_group_slots;
  // (teacher, slot) of every Blocked avoidance.
  SlotResourceSet blocked_teacher_slots;
  std::int64_t dropped_session_weight = 0;  // curriculum, base 200000
  std::int64_t blocked_slot_weight = 0;     // availabilityBlocks, base 20000

  explicit DayProbeInputs(const WeeklyRosteringArgs& week);
};

// The probe model's load of each class group and teacher on each day.
struct DayLoads {
  std::unordered_map<Uuid, DayMap<LinearExpr>> class_groups;
  std::unordered_map<Uuid, DayMap<LinearExpr>> teachers;
};

// Solves the probe within `budget_secs` and, when it finds a solution,
// applies the proof rule to its bound with `drop_threshold`, stamped with
// `elapsed_secs()` at that moment. A week without class slots is not probed.
// `cancel` does not stop the probe; it tells whether the run was stopped when
// the probe's solver could not answer (see StreamState::note_problem).
void run_day_probe(const WeeklyRosteringArgs& args, std::int64_t drop_threshold, double budget_secs,
                   const CancelFlag& cancel, StreamState& stream, const std::function<double()>& elapsed_secs,
                   const SolveRuntime& runtime);

}  // namespace quorvel_optimizer
