/*
 * Checks on-call staffing in two stages. Slots needing cover without a turn are reported together
 * first. Then slots are grouped by turn, each teacher's owed duties are grouped by turn, and
 * blocked teacher-slot pairs are gathered. Every turn found in either grouping is checked teacher
 * by teacher, and then as a whole by undersupplied.
 */
#include "application/validation/on_call_supply.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

#include <boost/container_hash/hash.hpp>

namespace quorvel_application::validation {

using namespace rostering;

namespace {

using quorvel_domain::school::TeacherSlotAvoidanceLevel;

// The number of duties one teacher owes in one turn.
struct Duty {
  Uuid teacher;
  std::int32_t assigned;
};

struct BlockedPair {
  Uuid teacher;
  RosteringSlot slot;
  bool operator==(const BlockedPair&) const = default;
};

// Combines the teacher and slot hashes so BlockedPair can key an unordered_set.
struct BlockedPairHash {
  std::size_t operator()(const BlockedPair& pair) const noexcept {
    std::size_t seed = std::hash<Uuid>{}(pair.teacher);
    boost::hash_combine(seed, std::hash<RosteringSlot>{}(pair.slot));
    return seed;
  }
};

using BlockedPairs = std::unordered_set<BlockedPair, BlockedPairHash>;

std::optional<ValidationIssue> untimed_demand(const WeeklyRosteringArgs& args) {
  std::int32_t slots = 0;
  std::int32_t required = 0;
  for (const RosteringSlot& slot : args.slots) {
    // Only slots with no turn and a positive demand count; their demands are summed into one
    // issue.
    if (!slot.turn_id && slot.on_call_teachers_required > 0) {
      slots = count32::add(slots, 1);
      required = count32::add(required, slot.on_call_teachers_required);
    }
  }
  if (slots == 0) return std::nullopt;
  return ValidationIssue("VALIDATION_ON_CALL_SLOTS_WITHOUT_TURN", std::nullopt)
      .count("slots", slots)
      .count("required", required);
}

// Whether the turn's slots, slot i needing d_i distinct teachers, can be
// staffed by teachers who serve at most one duty per slot and at most c
// duties in all (Gale-Ryser): for every k, the k most demanding slots must
// need no more than the sum of min(k, c). The whole turn is tested first,
// then k = 1, 2, ...; the first k that fails is reported.
std::optional<ValidationIssue> undersupplied(const Uuid& turn, const std::vector<RosteringSlot>& slots,
                                             const std::vector<std::int32_t>& capacities) {
  const auto n = count32::of(slots.size());
  std::vector<std::int32_t> demands;
  demands.reserve(slots.size());
  // Negative demands count as 0; sorting in descending order makes the first k entries the k most
  // demanding slots.
  for (const RosteringSlot& slot : slots) demands.push_back(std::max(slot.on_call_teachers_required, 0));
  std::sort(demands.begin(), demands.end(), std::greater<>());

  auto required = [&](std::int32_t k) {
    std::int32_t sum = 0;
    for (std::int32_t i = 0; i < k; ++i) sum = count32::add(sum, demands[static_cast<std::size_t>(i)]);
    return sum;
  };
  auto available = [&](std::int32_t k) {
    std::int32_t sum = 0;
    // A teacher serves at most one duty per slot, so over k slots a teacher of capacity c gives at
    // most min(k, c).
    for (std::int32_t c : capacities) sum = count32::add(sum, std::min(k, c));
    return sum;
  };
  auto fails = [&](std::int32_t k) { return required(k) > available(k); };

  std::optional<std::int32_t> failing;
  // Example: demands 3 and 0, and two teachers of capacity 5. The whole turn needs 3 against 2 + 2
  // = 4, which passes. But k = 1 needs 3 against 1 + 1 = 2, so k = 1 is reported.
  if (fails(n)) {
    failing = n;
  } else {
    // k stops below n because the whole turn was tested already.
    for (std::int32_t k = 1; k < n && !failing; ++k) {
      if (fails(k)) failing = k;
    }
  }
  if (!failing) return std::nullopt;
  return ValidationIssue("VALIDATION_ON_CALL_UNDERSUPPLIED", turn)
      .count("required", required(*failing))
      .count("available", available(*failing))
      .count("slots", *failing)
      .count("turnSlots", n);
}

}  // namespace

std::vector<ValidationIssue> OnCallSupply::evaluate(const ValidationContext& context) const {
  const WeeklyRosteringArgs& args = context.args;
  std::vector<ValidationIssue> issues;
  if (auto issue = untimed_demand(args)) issues.push_back(std::move(*issue));

  std::map<Uuid, std::vector<RosteringSlot>> slots_by_turn;
  for (const RosteringSlot& slot : args.slots) {
    if (slot.turn_id) slots_by_turn[*slot.turn_id].push_back(slot);
  }
  std::map<Uuid, std::vector<Duty>> duties_by_turn;
  for (const RosteringTeacher& teacher : args.teachers) {
    for (const auto& [turn, count] : teacher.on_call_by_turn) {
      if (count > 0) duties_by_turn[turn].push_back({teacher.id, count});
    }
  }
  BlockedPairs blocked;
  for (const RosteringTeacherSlotAvoidance& a : args.teacher_slot_avoidances) {
    // Blocked avoidances are kept for every slot kind, not only for class slots.
    if (a.level == TeacherSlotAvoidanceLevel::Blocked) blocked.insert({a.teacher_id, a.slot});
  }
  // The union keeps turns that have duties but no slots, so teachers owing duties there are still
  // reported as exceeding a turn of 0 slots.
  std::set<Uuid> turns;
  for (const auto& [turn, slots] : slots_by_turn) turns.insert(turn);
  for (const auto& [turn, duties] : duties_by_turn) turns.insert(turn);

  // Empty vectors for the references to bind to when a turn has no slots or no duties.
  static const std::vector<RosteringSlot> kNoSlots;
  static const std::vector<Duty> kNoDuties;
  for (const Uuid& turn : turns) {
    auto slots_it = slots_by_turn.find(turn);
    const std::vector<RosteringSlot>& slots = slots_it == slots_by_turn.end() ? kNoSlots : slots_it->second;
    auto duties_it = duties_by_turn.find(turn);
    const std::vector<Duty>& duties = duties_it == duties_by_turn.end() ? kNoDuties : duties_it->second;
    const auto n = count32::of(slots.size());

    std::vector<std::int32_t> capacities;
    for (const Duty& duty : duties) {
      const auto available = count32::of(std::count_if(slots.begin(), slots.end(), [&](const RosteringSlot& slot) {
        return !blocked.contains({duty.teacher, slot});
      }));
      // At most one issue per duty: exceeding the turn's slots is reported before, and instead of,
      // blocked slots.
      if (duty.assigned > n) {
        issues.push_back(ValidationIssue("VALIDATION_ON_CALL_EXCEEDS_TURN_SLOTS", duty.teacher)
                             .reference("turnId", turn)
                             .count("assigned", duty.assigned)
                             .count("slots", n));
      } else if (duty.assigned > available) {
        issues.push_back(ValidationIssue("VALIDATION_ON_CALL_BLOCKED_IN_TURN", duty.teacher)
                             .reference("turnId", turn)
                             .count("assigned", duty.assigned)
                             .count("available", available)
                             .count("blocked", count32::sub(n, available)));
      }
      // Only the duties a teacher can actually serve count as supply in the turn test.
      capacities.push_back(std::min(available, duty.assigned));
    }
    // A turn without slots has no demand to test.
    if (!slots.empty()) {
      if (auto issue = undersupplied(turn, slots, capacities)) issues.push_back(std::move(*issue));
    }
  }
  return issues;
}

}  // namespace quorvel_application::validation
