#include <algorithm>

#include "optimizer/model/linear_rules.hpp"
#include "optimizer/model/model_steps.hpp"

namespace quorvel_optimizer {

using kelvane::builder::sum;

void forbid_clashes(ElasticModel& elastic) {
  for (const auto& [key, literals] : elastic.variables.slot_index.by_teacher) {
    if (literals.size() >= 2) add_at_most_one(elastic.model, literals);
  }
  for (const auto& [key, literals] : elastic.variables.slot_index.by_class_group) {
    if (literals.size() >= 2) add_at_most_one(elastic.model, literals);
  }
}

void relax_room_double_booking(ElasticModel& elastic, const ElasticWeights& weights) {
  for (const auto& [key, literals] : elastic.variables.slot_index.by_room) {
    if (literals.size() < 2) continue;
    const auto extra_bound = static_cast<std::int64_t>(literals.size()) - 1;
    const IntVar extra = elastic.model.new_int_var(0, extra_bound);
    LinearExpr booked = sum(literals);
    booked += -LinearExpr(extra);
    add_at_most(elastic.model, booked, 1);
    add_relaxation(elastic, Relaxation::RoomDoubleBooking{key.id, key.slot, extra}, weights.rooms, extra_bound);
  }
}

namespace {

// Sessions needing at least `seats` and the generic rooms that size, where
// the sessions outnumber the rooms.
struct PoolShortfall {
  LinearExpr candidates;
  std::int64_t rooms = 0;
};

}  // namespace

// Hall's condition on thresholds: the sessions of at least t students must
// fit the rooms of at least t seats, for every class size t in the slot.
// Thresholds where the candidates never outnumber the rooms need no rule.
void relax_room_pool(ElasticModel& elastic, const ElasticWeights& weights) {
  const std::vector<GenericRoom>& rooms = elastic.variables.generic_rooms;
  for (const auto& [slot, candidates] : elastic.variables.slot_index.pooled_by_slot) {
    if (candidates.empty()) continue;
    std::vector<std::uint32_t> sizes;
    sizes.reserve(candidates.size());
    for (const PooledCandidate& candidate : candidates) sizes.push_back(candidate.students);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

    std::vector<PoolShortfall> shortfalls;
    std::int64_t worst = 0;
    for (std::uint32_t seats : sizes) {
      // Rooms are sorted by capacity descending: those big enough come first.
      const auto big_enough = std::partition_point(rooms.begin(), rooms.end(), [&](const GenericRoom& room) {
        return static_cast<std::int64_t>(room.capacity) >= static_cast<std::int64_t>(seats);
      });
      const auto room_count = static_cast<std::int64_t>(big_enough - rooms.begin());
      std::int64_t needing = 0;
      for (const PooledCandidate& candidate : candidates) needing += candidate.students >= seats ? 1 : 0;
      if (needing <= room_count) continue;
      LinearExpr needing_sum;
      for (const PooledCandidate& candidate : candidates) {
        if (candidate.students >= seats) needing_sum += candidate.var;
      }
      shortfalls.push_back({std::move(needing_sum), room_count});
      worst = std::max(worst, needing - room_count);
    }
    if (shortfalls.empty()) continue;
    const IntVar missing = elastic.model.new_int_var(0, worst);
    for (PoolShortfall& shortfall : shortfalls) {
      shortfall.candidates += -LinearExpr(missing);
      add_at_most(elastic.model, shortfall.candidates, shortfall.rooms);
    }
    add_relaxation(elastic, Relaxation::RoomPool{slot, missing}, weights.rooms, worst);
  }
}

}  // namespace quorvel_optimizer
