#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "common/result.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/errors.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_domain::school {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;

struct TimeSlot {
  Uuid id;
  DayOfWeek day_of_week = DayOfWeek::Monday;
  TimeOfDay start_time;
  TimeOfDay end_time;  // exclusive
  std::int32_t on_call_teachers_required = 0;
  SlotKind kind = SlotKind::Class;
  std::optional<Uuid> turn_id;
  bool operator==(const TimeSlot&) const = default;
};

// Where the identifiers of the slots created by one multi-slot command come
// from; asked once per slot actually created, in creation order. A live
// command draws fresh identifiers and hands them back so they can be
// recorded; a replay takes the recorded ones back in the same order.
class SlotIdentifierSource {
 public:
  // Random (version 4) identifiers, each appended to `generated`.
  static SlotIdentifierSource fresh(std::vector<Uuid>& generated) { return drawing(generated, &Uuid::random); }
  // Identifiers drawn from `draw` (a caller's own source of new
  // identifiers), each appended to `generated`.
  static SlotIdentifierSource drawing(std::vector<Uuid>& generated, std::function<Uuid()> draw) {
    return SlotIdentifierSource(&generated, std::move(draw), {});
  }
  // The recorded identifiers in order; the nil identifier once they run out
  // (identifiers left over are ignored).
  static SlotIdentifierSource recorded(std::span<const Uuid> identifiers) {
    return SlotIdentifierSource(nullptr, {}, identifiers);
  }

  Uuid next();

 private:
  SlotIdentifierSource(std::vector<Uuid>* generated, std::function<Uuid()> draw, std::span<const Uuid> recorded)
      : generated_(generated), draw_(std::move(draw)), recorded_(recorded) {}
  std::vector<Uuid>* generated_;
  std::function<Uuid()> draw_;
  std::span<const Uuid> recorded_;
  std::size_t taken_ = 0;
};

// The school's week of time slots. Start before end, no two slots of one
// day overlapping and on-call counts never negative hold for every slot its
// operations store.
class BellSchedule {
 public:
  using CommandResult = quorvel_common::Result<void, DomainError>;

  // All slots, breaks included, in identifier order.
  std::vector<const TimeSlot*> time_slots() const;
  const std::map<Uuid, TimeSlot>& slots() const { return slots_; }
  const TimeSlot* find(const Uuid& id) const;

  // Whether a slot of `day` covers part of [start, end); slots that only
  // touch do not overlap, and the kind plays no part.
  bool overlaps(DayOfWeek day, TimeOfDay start, TimeOfDay end) const;

  // Stores a slot without a turn. A slot already stored under `id` (only a
  // replayed event brings one) is replaced whole.
  CommandResult add_time_slot(const Uuid& id, DayOfWeek day, TimeOfDay start, TimeOfDay end, std::int32_t on_call,
                              SlotKind kind);
  // One slot on each listed day; a day where the times would overlap is
  // skipped silently and takes no identifier.
  CommandResult add_time_slot_to_days(std::span<const DayOfWeek> days, TimeOfDay start, TimeOfDay end,
                                      std::int32_t on_call, SlotKind kind, SlotIdentifierSource& source);
  // The turn's slots lose it together with their on-call count.
  void clear_turn(const Uuid& turn_id);
  CommandResult set_on_call_teachers_required(const Uuid& slot_id, std::int32_t count);

  bool operator==(const BellSchedule&) const = default;

 private:
  friend class School;
  friend class SchoolTestAccess;
  std::map<Uuid, TimeSlot> slots_;
};

}  // namespace quorvel_domain::school
