/*
 * Builds the elastic weekly-count requirements for class subjects and elective blocks. Each
 * requirement's placed sessions plus a bounded dropped slack must equal the wanted count, and the
 * slack is registered as a relaxation under the sessions weight. Class requirements sum presence
 * literals per (class group, subject). Elective blocks sum their per-slot meeting literals, then
 * tie each offered subject's room-choice variables to the block's slot literal. Both functions
 * read variables that must already be built, and the elective step pairs args and variable blocks
 * by position.
 */
#include <algorithm>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/model_steps.hpp"
#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer {

namespace {

// A negative requirement is read as 0, so the slack domain [0, wanted] is never empty; for example
// -2 gives wanted 0, which forces placed to 0.
std::int64_t sessions_wanted(std::int32_t weekly_slots_required) {
  return std::max<std::int64_t>(weekly_slots_required, 0);
}

// placed + dropped == wanted, with dropped in [0, wanted].
void relax_weekly_count(ElasticModel& elastic, SessionItem item, LinearExpr placed, std::int64_t wanted,
                        std::int64_t weight) {
  // Since placed is a sum of 0/1 literals, placed = wanted - dropped stays in [0, wanted]; for
  // example, wanted 4 with 3 placed gives dropped 1. The last argument of add_relaxation is the
  // same bound.
  const IntVar dropped = elastic.model.new_int_var(0, wanted);
  placed += dropped;
  add_equal(elastic.model, placed, wanted);
  add_relaxation(elastic, Relaxation::Sessions{std::move(item), dropped}, weight, wanted);
}

// True only for a single literal with coefficient 1 and no constant, which is the shape left when
// the subject's variable is the block's own slot literal. Only the variable index is compared.
bool is_exactly(const LinearExpr& expression, BoolVar var) {
  return expression.size() == 1 && expression.constant_term() == 0 && expression.vars()[0] == var.index &&
         expression.coeffs()[0] == 1;
}

// When the block meets in a slot, each subject meets there in exactly one
// of its room choices; otherwise in none.
void wire_subjects_to_block(CpModelBuilder& model, const RosteringElectiveBlock& block,
                            const ElectiveBlockVariables& block_vars) {
  // Sums a subject's variables over all its room choices in one slot, so the sum counts how many
  // choices meet there. A subject the block offers twice adds both offers into the same entry.
  SlotResourceMap<LinearExpr> subject_at;  // (slot, subject)
  for (const ElectiveSubjectVariable& subject : block_vars.subject_vars) {
    subject_at[{subject.slot, subject.subject_id}] += subject.var;
  }
  for (const auto& assignment : block.subject_assignments) {
    for (const SlotVariable& slot_var : block_vars.slot_vars) {
      const auto found = subject_at.find({slot_var.slot, assignment.subject_id});
      // The subject's only variable here is the block literal itself, so the equality would read x
      // - x = 0 and adds nothing.
      if (found != subject_at.end() && is_exactly(found->second, slot_var.var)) continue;  // the block's own
      // With no variable for the subject in this slot the expression is empty, so the constraint
      // becomes -block literal = 0 and keeps the block out of that slot.
      LinearExpr meets = found == subject_at.end() ? LinearExpr() : found->second;
      meets += -LinearExpr(slot_var.var);
      add_equal(model, meets, 0);
    }
  }
}

}  // namespace

// Only lessons that carry presence are summed, so a slot reached through several room choices
// counts once.
void relax_class_sessions(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  RequirementMap<LinearExpr> placed;
  for_each_presence(elastic.variables.class_sessions, [&](const ClassSessionVariable& session) {
    placed[{session.class_group_id, session.subject_id}] += session.presence;
  });
  for (const auto& group : args.class_groups) {
    for (const auto& requirement : group.weekly_subject_requirements) {
      // A requirement with no variables, for example because every class slot is blocked for the
      // group, gets an empty sum, so its whole wanted count must be dropped.
      const auto found = placed.find({group.id, requirement.subject_id});
      relax_weekly_count(elastic, SessionItem::ClassSubject{group.id, requirement.subject_id},
                         found == placed.end() ? LinearExpr() : found->second,
                         sessions_wanted(requirement.weekly_slots_required), weights.sessions);
    }
  }
}

void relax_elective_sessions(ElasticModel& elastic, const WeeklyRosteringArgs& args, const ElasticWeights& weights) {
  // Blocks are paired by position, and only the first min(args, variables) pairs are processed.
  const std::size_t pairs = std::min(args.elective_blocks.size(), elastic.variables.elective_blocks.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    const RosteringElectiveBlock& block = args.elective_blocks[i];
    const ElectiveBlockVariables& block_vars = elastic.variables.elective_blocks[i];
    LinearExpr meetings;
    for (const SlotVariable& slot_var : block_vars.slot_vars) meetings += slot_var.var;
    relax_weekly_count(elastic, SessionItem::ElectiveBlock{block.id}, std::move(meetings),
                       sessions_wanted(block.weekly_slots_required), weights.sessions);
    // The wiring runs only when the block has subjects and at least one usable slot.
    if (!block.subject_assignments.empty() && !block_vars.slot_vars.empty()) {
      wire_subjects_to_block(elastic.model, block, block_vars);
    }
  }
}

}  // namespace quorvel_optimizer
