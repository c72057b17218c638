#pragma once

// The price of bending each family of requirements, from the school's
// solver balance: every level is capped at 4, then level 0..4 gives a
// quarter, a half, one, two or four times the base weight.

#include <cstdint>

#include "domain/school/rostering_objectives.hpp"

namespace quorvel_optimizer {

// A released pin costs the same whatever the balance.
inline constexpr std::int64_t pin_weight = 1'000'000;

struct ElasticWeights {
  std::int64_t teacher_block = 0;      // availabilityBlocks, base 20000
  std::int64_t weekly_cap = 0;         // capsAndMinimums, base 10000
  std::int64_t daily_minimum = 0;      // capsAndMinimums, base 10000
  std::int64_t sessions = 0;           // curriculum, base 200000
  std::int64_t on_call_cover = 0;      // duties, base 25000
  std::int64_t activity_hours = 0;     // duties, base 15000
  std::int64_t rooms = 0;              // curriculum, base 50000: room pool and double booking
  std::int64_t shape_preferences = 0;  // preferences, base 500: the gap days of weekly shapes

  static ElasticWeights of(const quorvel_domain::school::SolverBalance& balance);
  bool operator==(const ElasticWeights&) const = default;
};

}  // namespace quorvel_optimizer
