#pragma once

// The weekly shape of every class-group requirement and elective block:
// Spread is at most one session a day; FixedBlocks is one unbroken run of
// sessions a day, with the pattern's run lengths, and a soft price when the
// block days lie closer together than the pattern's gap days ask. The shape
// rules are upper bounds only, so a requirement that loses sessions to a
// relaxation never contradicts them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "optimizer/model/variables.hpp"

namespace quorvel_optimizer {

// Each day's class slots in start order.
using DaySlots = DayMap<std::vector<RosteringSlot>>;
// One item's variables under their slot.
using Occupancy = SlotMap<std::vector<BoolVar>>;

// A soft weight of 0 adds no gap-day terms at all. `reading` is only for
// proving the model's forms equal (see discourage_missing_gap_days).
void apply_block_pattern_constraints(CpModelBuilder& model, const WeeklyRosteringArgs& args, const Variables& variables,
                                     std::int64_t soft_weight, LinearExpr& soft_objective,
                                     RoomChoiceReading reading = RoomChoiceReading::Presence);

// An elective block with Spread and more weekly sessions than class days
// gets no per-day limit at all (a class-group requirement keeps its limit).
void apply_elective_session_per_day_constraint(CpModelBuilder& model, const WeeklyRosteringArgs& args,
                                               const Variables& variables, std::int64_t soft_weight,
                                               LinearExpr& soft_objective,
                                               RoomChoiceReading reading = RoomChoiceReading::Presence);

// For each class day, 1 when the item has sessions that day, else 0.
using DayTaken = DayMap<LinearExpr>;

// Each day's occupied slots form at most one unbroken run, whose length is
// one of `blocks`, and each length is used on at most as many days as
// `blocks` lists it. One run variable per day, start and pattern length, true
// exactly when that stretch of the day list is the day's run; a pattern of
// single sessions needs none (at most one session a day). Runs follow the
// day list, so a break slot between two class slots does not break one.
// Returns for each day whether it has the item's run: the sum of that day's
// run variables (of its sessions with single sessions), which the rules
// keep at 0 or 1.
DayTaken apply_fixed_blocks_runs(CpModelBuilder& model, const DaySlots& days, const Occupancy& occupancy,
                                 std::span<const std::uint8_t> blocks);

// Window variables forced true when all block days fit into that many
// consecutive days (Monday to Sunday, no wrapping); each costs `weight`.
// Only the sum of the gaps matters. A day counts by `taken`, which the runs
// already fix, so it needs no variable of its own.
void discourage_missing_gap_days(CpModelBuilder& model, const DayTaken& taken, std::size_t block_count,
                                 std::span<const std::uint8_t> gaps, std::int64_t weight, LinearExpr& soft_objective);

}  // namespace quorvel_optimizer
