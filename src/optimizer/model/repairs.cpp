/*
 * Reads a solved elastic model back into user-facing terms. collect_repairs turns each active
 * relaxation into a repair suggestion, with names looked up in the input, and merges activity
 * hours and room double bookings into one total per activity and per room. snapshot_of tallies,
 * per family, how many relaxations held, how many sessions were placed and how many avoidance
 * watches stayed untouched. Both need a response that carries a solution, since is_active reads
 * variable values.
 */
#include "optimizer/model/repairs.hpp"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "common/time.hpp"
#include "optimizer/model/item_labels.hpp"

namespace quorvel_optimizer {

namespace {

namespace repair = quorvel_application::roster::repair;

// Lookups by id fall back to "?" for an unknown teacher or room, as item labels do.
std::string teacher_name(const WeeklyRosteringArgs& args, const Uuid& id) {
  const auto found = std::ranges::find_if(args.teachers, [&](const auto& t) { return t.id == id; });
  return found == args.teachers.end() ? std::string("?") : found->full_name;
}

std::string room_name(const WeeklyRosteringArgs& args, const Uuid& id) {
  const auto found = std::ranges::find_if(args.rooms, [&](const auto& r) { return r.id == id; });
  return found == args.rooms.end() ? std::string("?") : found->name;
}

std::string start_of(const RosteringSlot& slot) { return quorvel_common::format_hh_mm(slot.start); }

// Reads the slack's value in the solution, narrowed to the repair's count type.
std::uint32_t amount(IntVar slack, const CpSolverResponse& response) {
  return static_cast<std::uint32_t>(slack.solution_value(response));
}

// Turns a pin back into the session item it fixes, so its repair is labelled and identified like a
// dropped-sessions repair.
SessionItem pinned_item(const RosteringPin& pin) {
  if (const auto* session = std::get_if<RosteringPin::Session>(&pin.variant)) {
    return SessionItem::ClassSubject{session->class_group_id, session->subject_id};
  }
  return SessionItem::ElectiveBlock{std::get<RosteringPin::ElectiveBlockSlot>(pin.variant).elective_block_id};
}

// Both pin kinds carry a slot, so a single visit serves them.
const RosteringSlot& pinned_slot(const RosteringPin& pin) {
  return std::visit([](const auto& p) -> const RosteringSlot& { return p.slot; }, pin.variant);
}

// The identifiers a repair of a session item carries: the requirement's
// class group and subject, or the elective block.
template <typename Repair>
void name_item(Repair& out, const SessionItem& item) {
  if (const auto* requirement = std::get_if<SessionItem::ClassSubject>(&item.variant)) {
    out.class_group_id = requirement->class_group_id;
    out.subject_id = requirement->subject_id;
  } else {
    out.elective_block_id = std::get<SessionItem::ElectiveBlock>(item.variant).block_id;
  }
}

using Totals = std::map<std::pair<Uuid, std::string>, std::uint32_t>;

}  // namespace

std::vector<RosterRepair> collect_repairs(const WeeklyRosteringArgs& args, std::span<const Relaxation> relaxations,
                                          const CpSolverResponse& response) {
  std::vector<RosterRepair> repairs;
  // Totals key on id and name, and std::map keeps them in key order, so the merged repairs come
  // out in a fixed order after all the others.
  Totals activity_hours;
  Totals room_bookings;
  for (const Relaxation& relaxation : relaxations) {
    // Inactive relaxations produce nothing. Each active one adds its repair in relaxation order,
    // except for the two merged kinds.
    if (!relaxation.is_active(response)) continue;
    std::visit(
        [&]([[maybe_unused]] const auto& r) {
          using R = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<R, Relaxation::TeacherBlock>) {
            repairs.push_back(repair::UnblockTeacherSlot{teacher_name(args, r.teacher_id), day_number(r.slot),
                                                         start_of(r.slot), r.teacher_id});
          } else if constexpr (std::is_same_v<R, Relaxation::WeeklyCap>) {
            repairs.push_back(repair::RaiseWeeklyCap{teacher_name(args, r.teacher_id), amount(r.slack, response)});
          } else if constexpr (std::is_same_v<R, Relaxation::DailyMinimum>) {
            repairs.push_back(
                repair::EaseDailyMinimum{teacher_name(args, r.teacher_id), r.day, amount(r.slack, response)});
          } else if constexpr (std::is_same_v<R, Relaxation::Sessions>) {
            // The empty braces are the identifier fields, which name_item then fills in from the
            // item.
            repair::DropSessions drop{describe_item(args, r.item), amount(r.slack, response), {}, {}, {}};
            name_item(drop, r.item);
            repairs.push_back(std::move(drop));
          } else if constexpr (std::is_same_v<R, Relaxation::OnCallCover>) {
            repairs.push_back(repair::AddOnCallCover{day_number(r.slot), start_of(r.slot), amount(r.slack, response)});
          } else if constexpr (std::is_same_v<R, Relaxation::ActivityHours>) {
            // An independently scheduled activity can have one relaxation per teacher. Summing
            // them under one key gives a single repair with all the missing hours; for example, 2
            // and 1 hours missing from two teachers give 3.
            activity_hours[{r.activity_id, r.activity_name}] += amount(r.slack, response);
          } else if constexpr (std::is_same_v<R, Relaxation::RoomPool>) {
            repairs.push_back(repair::AddRooms{day_number(r.slot), start_of(r.slot), amount(r.slack, response)});
          } else if constexpr (std::is_same_v<R, Relaxation::RoomDoubleBooking>) {
            // Every slot where the room is double booked adds to one total, so a room booked twice
            // in each of two slots yields one repair of 2.
            room_bookings[{r.room_id, room_name(args, r.room_id)}] += amount(r.slack, response);
          } else {
            // The assert makes a new relaxation kind fail to compile until it gets its own branch
            // here.
            static_assert(std::is_same_v<R, Relaxation::Pin>);
            const SessionItem item = pinned_item(r.pin);
            const RosteringSlot& slot = pinned_slot(r.pin);
            repair::UnpinSlot unpin{describe_item(args, item), day_number(slot), start_of(slot), {}, {}, {}};
            name_item(unpin, item);
            repairs.push_back(std::move(unpin));
          }
        },
        relaxation.variant);
  }
  // Merged totals are appended only after the loop, once all relaxations have been summed.
  for (const auto& [key, missing] : activity_hours) {
    repairs.push_back(repair::CompleteActivity{key.second, missing, key.first});
  }
  for (const auto& [key, missing] : room_bookings) {
    repairs.push_back(repair::AddRoomCapacity{key.second, missing, key.first});
  }
  return repairs;
}

RosterActivity::ElasticSnapshot snapshot_of(std::span<const Relaxation> relaxations,
                                            std::span<const AvoidanceWatch> watches, std::uint32_t sessions_total,
                                            const CpSolverResponse& response, double elapsed_secs) {
  RosterActivity::ElasticSnapshot snapshot;
  snapshot.elapsed_secs = elapsed_secs;
  snapshot.sessions_total = sessions_total;
  // Dropped sessions are summed rather than tallied, since one Sessions relaxation can drop
  // several sessions.
  std::int64_t dropped = 0;
  // Counts one relaxation of a family: met when it is not active.
  const auto tally = [&](const Relaxation& relaxation, std::uint32_t& met, std::uint32_t& total) {
    ++total;
    if (!relaxation.is_active(response)) ++met;
  };
  for (const Relaxation& relaxation : relaxations) {
    std::visit(
        [&]([[maybe_unused]] const auto& r) {
          using R = std::decay_t<decltype(r)>;
          if constexpr (std::is_same_v<R, Relaxation::TeacherBlock>) {
            tally(relaxation, snapshot.teacher_blocks_kept, snapshot.teacher_blocks_total);
          } else if constexpr (std::is_same_v<R, Relaxation::WeeklyCap>) {
            tally(relaxation, snapshot.weekly_cap_met, snapshot.weekly_cap_total);
          } else if constexpr (std::is_same_v<R, Relaxation::DailyMinimum>) {
            tally(relaxation, snapshot.daily_minimum_met, snapshot.daily_minimum_total);
          } else if constexpr (std::is_same_v<R, Relaxation::Sessions>) {
            dropped += r.slack.solution_value(response);
          } else if constexpr (std::is_same_v<R, Relaxation::OnCallCover>) {
            tally(relaxation, snapshot.on_call_covered, snapshot.on_call_total);
          } else if constexpr (std::is_same_v<R, Relaxation::ActivityHours>) {
            tally(relaxation, snapshot.activity_hours_met, snapshot.activity_hours_total);
          } else if constexpr (std::is_same_v<R, Relaxation::RoomPool> ||
                               std::is_same_v<R, Relaxation::RoomDoubleBooking>) {
            // Room pool and double-booking relaxations share one counter pair.
            tally(relaxation, snapshot.room_slots_ok, snapshot.room_slots_total);
          } else {
            static_assert(std::is_same_v<R, Relaxation::Pin>);
            tally(relaxation, snapshot.pins_kept, snapshot.pins_total);
          }
        },
        relaxation.variant);
  }
  // Placed sessions are the total minus drops, floored at 0. For example, 40 sessions with 3
  // dropped gives 37.
  snapshot.sessions_placed = static_cast<std::uint32_t>(std::max<std::int64_t>(0, sessions_total - dropped));
  snapshot.avoidances_total = static_cast<std::uint32_t>(watches.size());
  // A watch is kept when none of its literals is true in the solution, so a watch with no literals
  // counts as kept.
  snapshot.avoidances_kept = static_cast<std::uint32_t>(std::ranges::count_if(watches, [&](const AvoidanceWatch& w) {
    return std::ranges::none_of(w.literals, [&](BoolVar literal) { return literal.solution_value(response); });
  }));
  return snapshot;
}

}  // namespace quorvel_optimizer
