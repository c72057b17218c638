/*
 * Solves a coarse model of the week that counts lessons per day instead of placing them in slots,
 * then passes its best objective bound to report_proof. DayProbeInputs gathers the class days, the
 * blocked group and teacher slots, and the two weights once. ProbeModel then works in two stages:
 * spreading requirements and elective blocks creates per-day count variables and adds them to
 * shared load maps, and the limit steps afterwards cap those loads per day. If the limits ran
 * first, the maps would be empty and no cap would be added. Rooms and slot order play no part.
 */
#include "optimizer/run/day_probe.hpp"

#include <algorithm>

#include "optimizer/model/elastic_weights.hpp"
#include "optimizer/model/week_queries.hpp"
#include "optimizer/run/solver_parameters.hpp"

namespace quorvel_optimizer {

// Turns each class-group slot block into a (slot, group) key; duplicate blocks collapse in the
// set.
SlotResourceSet blocked_group_slots(const WeeklyRosteringArgs& args) {
  SlotResourceSet blocked;
  for (const auto& block : args.class_group_slot_blocks) blocked.insert(SlotResource{block.slot, block.class_group_id});
  return blocked;
}

}  // namespace quorvel_optimizer

namespace quorvel_optimizer {

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

std::int64_t count_slots(const std::vector<RosteringSlot>& slots,
                         const std::function<bool(const RosteringSlot&)>& usable) {
  return std::ranges::count_if(slots, usable);
}

// A missing id, such as a requirement with no co-teacher, adds no load.
void add_load(std::unordered_map<Uuid, DayMap<LinearExpr>>& loads, const std::optional<Uuid>& who, DayNumber day,
              IntVar amount) {
  if (who) loads[*who][day] += LinearExpr(amount);
}

class ProbeModel {
 public:
  explicit ProbeModel(const DayProbeInputs& inputs) : in_(inputs) {}

  // build moves model_ out, so one ProbeModel yields a single model.
  CpModelBuilder build() {
    for (const auto& group : in_.args.class_groups) {
      for (const auto& requirement : group.weekly_subject_requirements) spread_requirement(group.id, requirement);
    }
    for (const auto& block : in_.args.elective_blocks) spread_block(block);
    limit_group_days();
    limit_teacher_days();
    model_.minimize(objective_);
    return std::move(model_);
  }

 private:
  // Class slots of the day at which the group may be taught.
  std::int64_t free_for_group(const Uuid& group, const std::vector<RosteringSlot>& slots) const {
    return count_slots(slots, [&](const RosteringSlot& s) { return !in_.blocked_group_slots.contains({s, group}); });
  }

  // sum of the day counts + dropped = n, each dropped lesson at its price.
  void close_week(const LinearExpr& placed, std::int64_t n) {
    const IntVar dropped = model_.new_int_var(0, n);
    LinearExpr total = placed;
    total += LinearExpr(dropped);
    model_.add_linear_constraint(total, {n, n});
    objective_ += LinearExpr(dropped) * in_.dropped_session_weight;
  }

  void spread_requirement(const Uuid& group,
                          const quorvel_application::rostering::RosteringWeeklySubjectRequirement& r) {
    const std::int64_t n = r.weekly_slots_required;
    // A requirement of zero slots gets neither count variables nor a dropped variable.
    if (n < 1) return;
    LinearExpr placed;
    for (const auto& [day, slots] : in_.class_days) {
      const std::int64_t free = free_for_group(group, slots);
      if (free == 0) continue;
      // The count is bounded by both the weekly need and the day's free slots: n = 5 with 3 free
      // slots gives the domain 0..3.
      const IntVar lessons = model_.new_int_var(0, std::min(n, free));
      loads_.class_groups[group][day] += LinearExpr(lessons);
      // Teacher and co-teacher each carry the full day count, because both are present for every
      // lesson.
      add_load(loads_.teachers, r.teacher_id, day, lessons);
      add_load(loads_.teachers, r.co_teacher_id, day, lessons);
      placed += LinearExpr(lessons);
    }
    close_week(placed, n);
  }

  void spread_block(const quorvel_application::rostering::RosteringElectiveBlock& block) {
    const std::int64_t n = block.weekly_slots_required;
    if (n < 1) return;
    LinearExpr placed;
    for (const auto& [day, slots] : in_.class_days) {
      // A block can meet only in slots where none of its participating groups is blocked.
      const std::int64_t free = count_slots(slots, [&](const RosteringSlot& s) {
        return std::ranges::none_of(block.participating_class_group_ids, [&](const Uuid& group) {
          return in_.blocked_group_slots.contains({s, group});
        });
      });
      if (free == 0) continue;
      const IntVar meetings = model_.new_int_var(0, std::min(n, free));
      // Each meeting occupies every participating group and every assigned teacher and co-teacher
      // on that day.
      for (const Uuid& group : block.participating_class_group_ids)
        loads_.class_groups[group][day] += LinearExpr(meetings);
      for (const auto& assignment : block.subject_assignments) {
        add_load(loads_.teachers, assignment.teacher_id, day, meetings);
        add_load(loads_.teachers, assignment.co_teacher_id, day, meetings);
      }
      placed += LinearExpr(meetings);
    }
    close_week(placed, n);
  }

  void limit_group_days() {
    for (const auto& group : in_.args.class_groups) {
      const auto loads = loads_.class_groups.find(group.id);
      if (loads == loads_.class_groups.end()) continue;
      for (const auto& [day, slots] : in_.class_days) {
        const auto load = loads->second.find(day);
        if (load == loads->second.end()) continue;
        // A group can have no more lessons on a day than it has unblocked class slots, and this
        // cap is hard.
        model_.add_le(load->second, LinearExpr::constant(free_for_group(group.id, slots)));
      }
    }
  }

  void limit_teacher_days() {
    for (const auto& teacher : in_.args.teachers) {
      const auto loads = loads_.teachers.find(teacher.id);
      if (loads == loads_.teachers.end()) continue;
      for (const auto& [day, slots] : in_.class_days) {
        const auto load = loads->second.find(day);
        if (load == loads->second.end()) continue;
        const auto day_slots = static_cast<std::int64_t>(slots.size());
        // The number of slots in the day is a hard cap; blocked slots are handled as a soft cap
        // below. Example: 6 slots with 2 blocked gives available 4, so a load of 5 needs excess of
        // at least 1, with excess ranging over 0..2.
        model_.add_le(load->second, LinearExpr::constant(day_slots));
        const std::int64_t available = count_slots(slots, [&](const RosteringSlot& s) {
          return !in_.blocked_teacher_slots.contains({s, teacher.id});
        });
        // A day with none of the teacher's slots blocked needs no excess variable.
        if (available >= day_slots) continue;
        // Teaching in a blocked slot is possible at the price of its relaxation.
        const IntVar excess = model_.new_int_var(0, day_slots - available);
        LinearExpr within = load->second;
        within += -LinearExpr(excess);
        model_.add_le(within, LinearExpr::constant(available));
        objective_ += LinearExpr(excess) * in_.blocked_slot_weight;
      }
    }
  }

  // A reference, so the inputs must outlive the model; in run_day_probe both are local to one
  // call.
  const DayProbeInputs& in_;
  CpModelBuilder model_;
  DayLoads loads_;
  LinearExpr objective_;
};

}  // namespace

DayProbeInputs::DayProbeInputs(const WeeklyRosteringArgs& week)
    : args(week), blocked_group_slots(quorvel_optimizer::blocked_group_slots(week)) {
  // class_days takes its day order from DayMap iteration, and the slot vectors are moved out of
  // the temporary map.
  for (auto& [day, slots] : ordered_class_slots_by_day(week)) class_days.emplace_back(day, std::move(slots));
  for (const auto& avoidance : week.teacher_slot_avoidances) {
    // Only avoidances at the Blocked level enter the probe; all other levels are ignored here.
    if (avoidance.level == TeacherSlotAvoidanceLevel::Blocked) {
      blocked_teacher_slots.insert(SlotResource{avoidance.slot, avoidance.teacher_id});
    }
  }
  const ElasticWeights weights = ElasticWeights::of(week.objectives.solver_balance);
  dropped_session_weight = weights.sessions;
  blocked_slot_weight = weights.teacher_block;
}

void run_day_probe(const WeeklyRosteringArgs& args, std::int64_t drop_threshold, double budget_secs,
                   const CancelFlag& cancel, StreamState& stream, const std::function<double()>& elapsed_secs,
                   const SolveRuntime& runtime) {
  const DayProbeInputs inputs(args);
  // A week with no class slot gets no probe and no report.
  if (inputs.class_days.empty()) return;
  const CpModelBuilder model = ProbeModel(inputs).build();
  const std::shared_ptr<SolverSession> session = runtime.new_session();
  const CpSolverResponse response = session->solve(model.model(), solver_parameters(budget_secs), {});
  // The problem is noted with the stream before the status is checked, so this happens even when
  // the probe finds no solution.
  stream.note_problem(*session, cancel);
  // Only an optimal or feasible response carries a bound worth reporting; any other status returns
  // without one.
  if (response.status() != operations_research::sat::OPTIMAL &&
      response.status() != operations_research::sat::FEASIBLE) {
    return;
  }
  report_proof(stream, response.best_objective_bound(), drop_threshold, elapsed_secs());
}

}  // namespace quorvel_optimizer
