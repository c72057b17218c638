/*
 * Derives class-day facts from the bell schedule and uses them in three ways: to choose a default
 * block pattern for a weekly lesson count, to validate a given pattern, and to test whether a set
 * of pinned slots still fits a pattern. Only slots of kind Class count here. When the schedule has
 * no class days, the day-based limits are skipped, so a pattern can be set before any slots exist.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

namespace {

using Kind = DomainError::Kind;

// One block can hold at most this many lessons.
constexpr std::int32_t kLongestBlock = 255;

}  // namespace

// Counts distinct weekdays that have at least one class slot, so two Monday slots count once.
std::int32_t School::class_day_count() const {
  std::set<DayOfWeek> days;
  for (const auto& [id, slot] : schedule_.slots()) {
    if (slot.kind == SlotKind::Class) days.insert(slot.day_of_week);
  }
  return static_cast<std::int32_t>(days.size());
}

std::int32_t School::class_slot_capacity() const {
  const auto& slots = schedule_.slots();
  return static_cast<std::int32_t>(std::count_if(
      slots.begin(), slots.end(), [](const auto& entry) { return entry.second.kind == SlotKind::Class; }));
}

BlockPattern School::default_block_pattern(std::int32_t weekly_slots) const {
  const std::int32_t class_days = class_day_count();
  // With no class days, or no more lessons than days, one lesson a day fits. For example, 3
  // lessons over 5 days gives Spread.
  if (class_days < 1 || weekly_slots <= class_days) return BlockPattern::spread();
  // Here weekly_slots > class_days >= 1.
  const std::int32_t pair_count = weekly_slots / 2 + weekly_slots % 2;
  if (pair_count <= class_days) {
    std::vector<std::uint8_t> pairs(static_cast<std::size_t>(weekly_slots / 2), 2);
    if (weekly_slots % 2 == 1) pairs.push_back(1);
    return BlockPattern::fixed_blocks(std::move(pairs));
  }
  // Too many pairs for the days: every lesson in one block. A block is 8-bit,
  // so a count beyond 255 (a week of more than 255 class slots) is held in
  // as many blocks of 255 as fit and one block of the remainder.
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(weekly_slots / kLongestBlock), kLongestBlock);
  // For example, 12 lessons over 5 days needs 6 pairs, which is too many. That gives no full block
  // of 255 and one block of 12.
  if (weekly_slots % kLongestBlock != 0) blocks.push_back(static_cast<std::uint8_t>(weekly_slots % kLongestBlock));
  return BlockPattern::fixed_blocks(std::move(blocks));
}

// Spread needs at least as many class days as lessons. A fixed pattern must pass every check below
// in order, and the first failure is returned.
CommandResult School::check_pattern_rules(const BlockPattern& pattern, std::int32_t weekly_slots) const {
  const std::int32_t class_days = class_day_count();
  if (pattern.is_spread()) {
    if (class_days > 0 && class_days < weekly_slots) return fail(Kind::SpreadExceedsClassDays);
    return {};
  }
  const auto& blocks = pattern.blocks();
  // An empty list or a zero-length block is reported the same way as a wrong total.
  if (blocks.empty() || std::find(blocks.begin(), blocks.end(), 0) != blocks.end()) {
    return fail(Kind::FixedBlocksSumMismatch);
  }
  // Summed as 64-bit so that many blocks of 255 cannot overflow the total before it is compared.
  if (std::accumulate(blocks.begin(), blocks.end(), std::int64_t{0}) != weekly_slots) {
    return fail(Kind::FixedBlocksSumMismatch);
  }
  // Gaps are optional, but when given there must be one between each pair of neighbouring blocks,
  // so 3 blocks need 2 gaps.
  if (!pattern.gaps().empty() && pattern.gaps().size() != blocks.size() - 1) {
    return fail(Kind::FixedBlocksGapsMismatch);
  }
  // The block count plus required_gap_days() must not exceed the class days. For example, 2 blocks
  // and 1 gap day need at least 3 class days.
  if (class_days > 0 && static_cast<std::size_t>(class_days) < blocks.size() + pattern.required_gap_days()) {
    return fail(Kind::FixedBlocksExceedClassDays);
  }
  return {};
}

// Gives each class slot its day and its index among that day's class slots ordered by start time.
// Each pinned day is then summed up by pin count, span and the day's class-slot count for the
// pattern to judge. A pinned slot that is missing or not a Class slot makes the pins unfit.
bool School::pinned_slots_fit_pattern(const std::vector<Uuid>& slot_ids, const BlockPattern& pattern,
                                      bool spread_one_per_day) const {
  if (slot_ids.empty()) return true;
  // Each class slot's day and position among its day's class slots by start.
  std::map<DayOfWeek, std::vector<const TimeSlot*>> days;
  for (const auto& [id, slot] : schedule_.slots()) {
    if (slot.kind == SlotKind::Class) days[slot.day_of_week].push_back(&slot);
  }
  std::map<Uuid, std::pair<DayOfWeek, std::size_t>> positions;
  for (auto& [day, slots] : days) {
    std::stable_sort(slots.begin(), slots.end(),
                     [](const TimeSlot* a, const TimeSlot* b) { return a->start_time < b->start_time; });
    for (std::size_t i = 0; i < slots.size(); ++i) positions.emplace(slots[i]->id, std::pair{day, i});
  }

  struct DayPins {
    std::size_t lowest;
    std::size_t highest;
    std::size_t count;
  };
  std::map<DayOfWeek, DayPins> pinned;
  for (const Uuid& slot_id : slot_ids) {
    auto found = positions.find(slot_id);
    if (found == positions.end()) return false;
    const auto [day, position] = found->second;
    // The first pin of a day seeds both lowest and highest, and later pins on that day widen the
    // range.
    auto [entry, inserted] = pinned.try_emplace(day, DayPins{position, position, 0});
    entry->second.lowest = std::min(entry->second.lowest, position);
    entry->second.highest = std::max(entry->second.highest, position);
    ++entry->second.count;
  }

  std::vector<PinnedDay> pinned_days;
  pinned_days.reserve(pinned.size());
  for (const auto& [day, pins] : pinned) {
    // The span counts slots from the first pin to the last, inclusive. Pins at indexes 1 and 3
    // give count 2 and span 3.
    pinned_days.push_back(PinnedDay{pins.count, pins.highest - pins.lowest + 1, days.at(day).size()});
  }
  return pattern.admits_pinned_days(pinned_days, spread_one_per_day);
}

}  // namespace quorvel_domain::school
