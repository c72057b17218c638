/*
 * Adds the on-call and activity-hour rules to an elastic model, using the on-call and
 * complementary variables already stored in it. limit_on_call_per_turn is a hard rule: each
 * teacher's chosen on-call slots in a turn may not exceed what they owe there. relax_on_call_cover
 * and relax_activity_hours each add a bounded slack variable, per slot or per owed total, and
 * register it through add_relaxation, so the model's penalty grows with every unit of shortfall.
 */
#include <algorithm>
#include <unordered_map>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/model_steps.hpp"

namespace quorvel_optimizer {

void limit_on_call_per_turn(ElasticModel& elastic, const WeeklyRosteringArgs& args) {
  // Each teacher's duties are indexed once, so each owed turn scans only that teacher's duties
  // rather than every on-call variable.
  std::unordered_map<Uuid, std::vector<const OnCallVariable*>> duties_of;
  for (const OnCallVariable& duty : elastic.variables.on_call_sessions) duties_of[duty.teacher_id].push_back(&duty);
  for (const auto& teacher : args.teachers) {
    const auto duties = duties_of.find(teacher.id);
    for (const auto& [turn, owed] : teacher.on_call_by_turn) {
      // A turn owing nothing, whether zero or negative, gets no cap, so this step leaves the
      // teacher's duties in that turn free.
      if (owed < 1) continue;
      LinearExpr served;
      // A teacher with no on-call variables still reaches add_at_most with an empty sum, which can
      // never exceed owed (at least 1).
      if (duties != duties_of.end()) {
        for (const OnCallVariable* duty : duties->second) {
          if (duty->slot.turn_id == turn) served += duty->var;
        }
      }
      // served <= owed: with owed 2 in a turn that has three candidate slots, at most two of them
      // can be chosen.
      add_at_most(elastic.model, served, owed);
    }
  }
}

void relax_on_call_cover(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  SlotMap<LinearExpr> on_call_at;
  // Duty variables are summed per slot, so a slot that several teachers could cover gets one
  // expression.
  for (const OnCallVariable& duty : elastic.variables.on_call_sessions) on_call_at[duty.slot] += duty.var;
  for (const RosteringSlot& slot : args.slots) {
    const std::int64_t required = slot.on_call_teachers_required;
    // A slot that needs no cover gets neither a slack variable nor a relaxation.
    if (required < 1) continue;
    const auto found = on_call_at.find(slot);
    // When no teacher can be on call in this slot, the sum starts empty, and only missing can meet
    // the requirement.
    LinearExpr covered = found == on_call_at.end() ? LinearExpr() : found->second;
    // missing lies in [0, required], so covered + missing >= required always has a solution: with
    // required 2 and one teacher placed, missing must be at least 1.
    const IntVar missing = elastic.model.new_int_var(0, required);
    covered += missing;
    add_at_least(elastic.model, covered, required);
    // The upper bound passed is required, which is also missing's largest value.
    add_relaxation(elastic, Relaxation::OnCallCover{slot, missing}, weights.on_call_cover, required);
  }
}

namespace {

// Linear search over the activities; an id that matches none gets the label "?" rather than
// failing.
std::string activity_name(const WeeklyRosteringArgs& args, const Uuid& activity_id) {
  for (const auto& activity : args.complementary_activities) {
    if (activity.id == activity_id) return activity.name;
  }
  return "?";
}

// given + missing == hours, with missing in [0, hours].
void relax_hours(ElasticModel& elastic, const Uuid& activity_id, const std::string& name,
                 std::span<const SlotVariable> slot_vars, std::int64_t hours, std::int64_t weight) {
  LinearExpr given;
  for (const SlotVariable& slot_var : slot_vars) given += slot_var.var;
  // Because missing >= 0 and the sum must equal hours, the placed slots can never exceed hours:
  // with hours 3 and two slots placed, missing is exactly 1.
  const IntVar missing = elastic.model.new_int_var(0, hours);
  given += missing;
  add_equal(elastic.model, given, hours);
  add_relaxation(elastic, Relaxation::ActivityHours{activity_id, name, missing}, weight, hours);
}

}  // namespace

void relax_activity_hours(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  for (const ComplementaryVariable& activity : elastic.variables.complementary) {
    const std::string name = activity_name(args, activity.activity_id());
    // A Together activity shares one set of slot variables, so it gets a single relaxation for the
    // whole group.
    if (const auto* together = std::get_if<ComplementaryVariable::Together>(&activity.variant)) {
      relax_hours(elastic, together->activity_id, name, together->slot_vars, together->weekly_hours,
                  weights.activity_hours);
      continue;
    }
    // Every participating teacher owes the full weekly hours.
    const auto& independent = std::get<ComplementaryVariable::Independent>(activity.variant);
    // Each teacher gets their own missing variable, so a shortfall is priced once per teacher: two
    // teachers each one hour short cost twice the weight.
    for (const auto& teacher : independent.per_teacher) {
      relax_hours(elastic, independent.activity_id, name, teacher.slot_vars, independent.weekly_hours,
                  weights.activity_hours);
    }
  }
}

}  // namespace quorvel_optimizer
