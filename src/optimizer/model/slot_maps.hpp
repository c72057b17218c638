#pragma once

// The keys of the optimizer's maps. A slot has no identifier: it is its six
// fields, so every slot-keyed map hashes and compares the whole value, and
// two input slots equal in every field are one key.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "application/rostering/rostering_slot.hpp"
#include "common/uuid.hpp"

namespace quorvel_optimizer {

using quorvel_application::rostering::RosteringSlot;
using quorvel_common::Uuid;

// Day number in week order, 0 = Monday.
using DayNumber = std::uint8_t;

inline DayNumber day_number(const RosteringSlot& slot) { return static_cast<DayNumber>(slot.day_of_week); }

// A slot together with what occupies it: a room, a teacher or a class group.
struct SlotResource {
  RosteringSlot slot;
  Uuid id;
  bool operator==(const SlotResource&) const = default;
};

struct SlotResourceHash {
  std::size_t operator()(const SlotResource& key) const noexcept;
};

// A class group's weekly requirement of a subject.
struct RequirementKey {
  Uuid class_group_id;
  Uuid subject_id;
  bool operator==(const RequirementKey&) const = default;
};

struct RequirementKeyHash {
  std::size_t operator()(const RequirementKey& key) const noexcept;
};

template <typename T>
using SlotMap = std::unordered_map<RosteringSlot, T>;
template <typename T>
using SlotResourceMap = std::unordered_map<SlotResource, T, SlotResourceHash>;
template <typename T>
using RequirementMap = std::unordered_map<RequirementKey, T, RequirementKeyHash>;
template <typename T>
using DayMap = std::unordered_map<DayNumber, T>;

}  // namespace quorvel_optimizer
