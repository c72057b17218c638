/*
 * Turns the school's pins into constraints on the week model. pin_target_expr builds the sum of
 * the variables that realise a pin. enforce_hard_pins requires that sum to be at least 1, while
 * relax_pins lets a new released indicator meet the requirement instead, at pin_weight. A pin with
 * no matching variable stops either step with a StalePin error, and constraints already added for
 * earlier pins stay in the model.
 */
#include <algorithm>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/model_steps.hpp"
#include "optimizer/model/variable_walks.hpp"

namespace quorvel_optimizer {

namespace {

// The error names the class group for a session pin and the elective block for a block pin.
RosteringSetupError stale_pin(const RosteringPin& pin) {
  if (const auto* session = std::get_if<RosteringPin::Session>(&pin.variant)) {
    return RosteringSetupError::StalePin{session->class_group_id};
  }
  return RosteringSetupError::StalePin{std::get<RosteringPin::ElectiveBlockSlot>(pin.variant).elective_block_id};
}

}  // namespace

std::optional<LinearExpr> pin_target_expr(std::span<const RosteringElectiveBlock> elective_blocks,
                                          const Variables& variables, const RosteringPin& pin) {
  if (const auto* block_pin = std::get_if<RosteringPin::ElectiveBlockSlot>(&pin.variant)) {
    // Blocks and their variables are paired by index, so only the shorter list's length is walked.
    const std::size_t pairs = std::min(elective_blocks.size(), variables.elective_blocks.size());
    for (std::size_t i = 0; i < pairs; ++i) {
      if (elective_blocks[i].id != block_pin->elective_block_id) continue;
      for (const SlotVariable& slot_var : variables.elective_blocks[i].slot_vars) {
        if (slot_var.slot == block_pin->slot) return LinearExpr(slot_var.var * 1);
      }
      // A known block with no variable for the pinned slot makes the pin stale, just as an unknown
      // block does.
      return std::nullopt;
    }
    return std::nullopt;
  }
  const auto& session_pin = std::get<RosteringPin::Session>(pin.variant);
  std::optional<LinearExpr> target;
  for_each_presence(variables.class_sessions, [&](const ClassSessionVariable& session) {
    if (session.class_group_id == session_pin.class_group_id && session.subject_id == session_pin.subject_id &&
        session.slot == session_pin.slot) {
      // The sum collects every matching presence, so any one of them meets the pin. No match
      // leaves the result empty, which marks the pin as stale.
      if (!target) target.emplace();
      *target += session.presence;
    }
  });
  return target;
}

std::optional<RosteringSetupError> enforce_hard_pins(ElasticModel& elastic, const WeeklyRosteringArgs& args,
                                                     std::span<const RosteringPin> hard_pins) {
  for (const RosteringPin& pin : hard_pins) {
    auto target = pin_target_expr(args.elective_blocks, elastic.variables, pin);
    if (!target) return stale_pin(pin);
    add_at_least(elastic.model, *target, 1);
  }
  return std::nullopt;
}

std::optional<RosteringSetupError> relax_pins(ElasticModel& elastic, const WeeklyRosteringArgs& args) {
  for (const RosteringPin& pin : args.pins) {
    auto target = pin_target_expr(args.elective_blocks, elastic.variables, pin);
    if (!target) return stale_pin(pin);
    const BoolVar released = elastic.model.new_bool_var();
    add_at_least(elastic.model, plus(*target, released), 1);
    add_relaxation(elastic, Relaxation::Pin{pin, released}, pin_weight, 1);
  }
  return std::nullopt;
}

}  // namespace quorvel_optimizer
