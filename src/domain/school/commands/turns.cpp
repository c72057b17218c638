#include <algorithm>

#include "common/text.hpp"
#include "domain/school/commands/command_rules.hpp"
#include "domain/school/legacy_on_call_turn.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

using Kind = DomainError::Kind;

namespace {

// The position after the last turn, wrapping around like 32-bit arithmetic
// (snapshots may carry any positions); 0 for the first turn.
std::int32_t next_turn_position(const std::map<Uuid, Turn>& turns) {
  if (turns.empty()) return 0;
  const auto last = std::max_element(
      turns.begin(), turns.end(), [](const auto& a, const auto& b) { return a.second.position < b.second.position; });
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(last->second.position) + 1U);
}

}  // namespace

CommandResult School::add_turn(const Uuid& turn_id, std::string_view name) {
  const std::string_view trimmed = quorvel_common::text::trim(name);
  if (trimmed.empty()) return fail(Kind::InvalidTurnName);
  if (name_in_use(turns_, trimmed)) return fail(Kind::DuplicatedTurnName);
  const std::int32_t position = next_turn_position(turns_);
  turns_[turn_id] = Turn{turn_id, std::string(trimmed), position};
  return {};
}

CommandResult School::rename_turn(const Uuid& turn_id, std::string_view name) {
  const std::string_view trimmed = quorvel_common::text::trim(name);
  if (trimmed.empty()) return fail(Kind::InvalidTurnName);
  if (name_in_use(turns_, trimmed, turn_id)) return fail(Kind::DuplicatedTurnName);
  auto* turn = find_entity(turns_, turn_id);
  if (turn == nullptr) return fail(Kind::TurnNotFound);
  turn->name = std::string(trimmed);
  return {};
}

CommandResult School::remove_turn(const Uuid& turn_id) {
  if (turns_.erase(turn_id) == 0) return fail(Kind::TurnNotFound);
  schedule_.clear_turn(turn_id);
  for (auto& [id, teacher] : teachers_) teacher.on_call_by_turn.erase(turn_id);
  return {};
}

CommandResult School::reorder_turns(const std::vector<Uuid>& ordered_ids) {
  if (ordered_ids.size() != turns_.size()) return fail(Kind::TurnNotFound);
  for (const Uuid& id : ordered_ids) {
    if (!turns_.contains(id)) return fail(Kind::TurnNotFound);
  }
  // A repeated identifier keeps the index of its last occurrence; the turn
  // it crowded out keeps its old position.
  for (std::size_t index = 0; index < ordered_ids.size(); ++index) {
    turns_.at(ordered_ids[index]).position = static_cast<std::int32_t>(index);
  }
  return {};
}

Uuid School::ensure_legacy_on_call_turn() {
  const Uuid turn_id = legacy_on_call_turn_id(id_);
  if (turns_.contains(turn_id)) return turn_id;
  const std::int32_t position = next_turn_position(turns_);
  turns_.emplace(turn_id, Turn{turn_id, std::string(kLegacyOnCallTurnName), position});
  // A school that had no turns kept its on-call duty for the whole week:
  // the new turn then covers every slot.
  if (turns_.size() == 1) {
    for (auto& [id, slot] : schedule_.slots_) slot.turn_id = turn_id;
  }
  return turn_id;
}

}  // namespace quorvel_domain::school
