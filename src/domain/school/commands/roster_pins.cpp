#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "domain/school/commands/command_rules.hpp"
#include "domain/school/school.hpp"

namespace quorvel_domain::school {

namespace {

using Kind = DomainError::Kind;

// What the pin rules need of the requirement or block a pin belongs to.
struct PinOwner {
  std::int32_t weekly_slots;
  const BlockPattern* pattern;
  // Spread means one lesson a day for a requirement always, but for a block
  // only while its lessons fit the class days: a block with more lessons
  // than class days may take several Spread lessons on one day.
  bool spread_one_per_day;
};

quorvel_common::Result<PinOwner, DomainError> find_pin_owner(const School& school, const RosterPin& pin) {
  if (const auto* session = pin.get_if<RosterPin::Session>()) {
    const ClassGroup* group = school.find_class_group(session->class_group_id);
    if (group == nullptr) return fail(Kind::ClassGroupNotFound);
    const WeeklySubjectRequirement* requirement = group->requirement_for(session->subject_id);
    if (requirement == nullptr) return fail(Kind::SubjectNotRequiredInClassGroup);
    return PinOwner{requirement->weekly_slots_required, &requirement->block_pattern, true};
  }
  const ElectiveBlock* block =
      school.find_elective(std::get<RosterPin::ElectiveBlockSlot>(pin.variant).elective_block_id);
  if (block == nullptr) return fail(Kind::ElectiveBlockNotFound);
  return PinOwner{block->weekly_slots_required, &block->block_pattern,
                  block->weekly_slots_required <= school.class_day_count()};
}

// The pins of one owner are equal but for their slot.
RosterPin owner_key(const RosterPin& pin) { return pin.in_slot(Uuid()); }

bool owner_has_room(const PinOwner& owner, std::size_t pinned) {
  return static_cast<std::int64_t>(owner.weekly_slots) > static_cast<std::int64_t>(pinned);
}

}  // namespace

std::set<Uuid> School::roster_pin_groups(const std::map<Uuid, ElectiveBlock>& electives, const RosterPin& pin) {
  if (const auto* session = pin.get_if<RosterPin::Session>()) return {session->class_group_id};
  auto block = electives.find(std::get<RosterPin::ElectiveBlockSlot>(pin.variant).elective_block_id);
  return block == electives.end() ? std::set<Uuid>{} : block->second.participating_class_group_ids;
}

std::set<Uuid> School::roster_pin_groups(const RosterPin& pin) const { return roster_pin_groups(electives_, pin); }

bool School::slot_blocked_for_any(const std::set<Uuid>& class_group_ids, const Uuid& time_slot_id) const {
  return std::any_of(class_group_ids.begin(), class_group_ids.end(), [&](const Uuid& class_group_id) {
    return class_group_slot_blocks_.contains({class_group_id, time_slot_id});
  });
}

CommandResult School::pin_roster_slot(const RosterPin& pin) {
  // An existing pin stands as it is, even where the school has since
  // changed so that it would now be refused.
  if (roster_pins_.contains(pin)) return {};
  const TimeSlot* slot = schedule_.find(pin.time_slot_id());
  if (slot == nullptr) return fail(Kind::TimeSlotNotFound);
  if (slot->kind == SlotKind::Break) return fail(Kind::RosterPinSlotUnavailable);
  auto owner = find_pin_owner(*this, pin);
  if (!owner) return tl::make_unexpected(owner.error());

  const RosterPin key = owner_key(pin);
  std::vector<Uuid> owner_slots;
  for (const RosterPin& other : roster_pins_) {
    if (owner_key(other) == key) owner_slots.push_back(other.time_slot_id());
  }
  if (!owner_has_room(*owner, owner_slots.size())) return fail(Kind::RosterPinConflict);
  owner_slots.push_back(pin.time_slot_id());
  if (!pinned_slots_fit_pattern(owner_slots, *owner->pattern, owner->spread_one_per_day)) {
    return fail(Kind::RosterPinBlockPatternMismatch);
  }

  const std::set<Uuid> groups = roster_pin_groups(pin);
  if (slot_blocked_for_any(groups, pin.time_slot_id())) return fail(Kind::RosterPinSlotUnavailable);
  for (const RosterPin& other : roster_pins_) {
    if (other.time_slot_id() != pin.time_slot_id()) continue;
    const std::set<Uuid> other_groups = roster_pin_groups(other);
    const bool shared = std::any_of(other_groups.begin(), other_groups.end(),
                                    [&](const Uuid& class_group_id) { return groups.contains(class_group_id); });
    if (shared) return fail(Kind::RosterPinConflict);
  }
  roster_pins_.insert(pin);
  return {};
}

void School::unpin_roster_slot(const RosterPin& pin) { roster_pins_.erase(pin); }

void School::clear_roster_pins() { roster_pins_.clear(); }

void School::prune_roster_pins() {
  // First pass: the pin's slot and owner still exist and no class group of
  // the pin has the slot blocked. The slot's kind is not looked at again.
  std::vector<RosterPin> placed;
  for (const RosterPin& pin : roster_pins_) {
    if (schedule_.find(pin.time_slot_id()) == nullptr || !find_pin_owner(*this, pin)) continue;
    if (slot_blocked_for_any(roster_pin_groups(pin), pin.time_slot_id())) continue;
    placed.push_back(pin);
  }

  // Second pass, in set order, so that among competing pins the first wins.
  std::map<RosterPin, std::vector<Uuid>> accepted_slots;  // by owner
  std::set<SlotPair> occupied;                            // (class group, slot)
  std::set<RosterPin> kept;
  for (const RosterPin& pin : placed) {
    const PinOwner owner = *find_pin_owner(*this, pin);
    std::vector<Uuid>& slots = accepted_slots[owner_key(pin)];
    if (!owner_has_room(owner, slots.size())) continue;
    std::vector<Uuid> extended = slots;
    extended.push_back(pin.time_slot_id());
    if (!pinned_slots_fit_pattern(extended, *owner.pattern, owner.spread_one_per_day)) continue;
    const std::set<Uuid> groups = roster_pin_groups(pin);
    const bool taken = std::any_of(groups.begin(), groups.end(), [&](const Uuid& class_group_id) {
      return occupied.contains({class_group_id, pin.time_slot_id()});
    });
    if (taken) continue;
    for (const Uuid& class_group_id : groups) occupied.insert({class_group_id, pin.time_slot_id()});
    slots = std::move(extended);
    kept.insert(pin);
  }
  roster_pins_ = std::move(kept);
}

}  // namespace quorvel_domain::school
