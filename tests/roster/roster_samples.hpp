/*
 * Shared helpers for the roster tests: readable identifiers, compact writing and direct reading of
 * any record through its write_json and read_value overloads, golden fixture loading, a slot
 * builder, and full_roster, whose file form the tests compare with the roster.json fixture.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "application/roster/roster_solution.hpp"
#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"

namespace roster_samples {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
namespace rostering = quorvel_application::rostering;
namespace roster = quorvel_application::roster;

// A readable identifier: 00000000-0000-0000-0000-<n as 12 hex digits>.
inline Uuid id(std::uint64_t n) { return *Uuid::parse(fmt::format("00000000-0000-0000-0000-{:012x}", n)); }

// The compact text of a record whose writer cannot fail.
template <typename T>
std::string compact(const T& record) {
  // The Writer appends to text, so once write_json returns, the string holds exactly the one
  // record.
  std::string text;
  quorvel_common::json::Writer out(text);
  write_json(out, record);
  return text;
}

// Reads a record from text on the direct path.
template <typename T>
quorvel_common::json::ReadResult<T> read_json(std::string_view text) {
  namespace json = quorvel_common::json;
  // read_value is found by argument-dependent lookup on T, so any record type with such an
  // overload can be read here; read_text supplies the error and its position.
  return json::read_text<T>(text, [](const json::Value& n, const json::ReadContext& c, T& out) {
    return read_value(n, c, out);
  });
}

inline std::string fixture(const std::string& name) {
  // Binary mode keeps CR LF bytes exactly as they are in the file, which the golden comparisons
  // rely on. A file that cannot be opened yields an empty string, so the comparison fails instead
  // of throwing.
  std::ifstream in(std::string(QUORVEL_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline rostering::RosteringSlot slot(quorvel_domain::school::DayOfWeek day, TimeOfDay start, TimeOfDay end) {
  // Only day and times are set; kind, on-call count and turn keep their defaults, which the slot
  // tests show to be Class, 0 and none.
  rostering::RosteringSlot s;
  s.day_of_week = day;
  s.start = start;
  s.end = end;
  return s;
}

// A roster with every kind of entry, optional identifiers both present and
// absent, and figures in each of the number layouts.
inline roster::RosterSolution full_roster() {
  using quorvel_domain::school::DayOfWeek;
  using quorvel_domain::school::SlotKind;
  roster::RosterSolution roster;
  // Metadata in order: status, objective value, best bound, elapsed seconds, ideal and worst
  // objective. The figures cover whole, half, tiny, huge and negative values.
  roster.metadata = {roster::RosterCalculationStatus::Incomplete, 1234.0, 1000.5, 1e-6, 2.5e16, -0.25};
  roster.version = 12;

  auto monday_first = slot(DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55));
  monday_first.on_call_teachers_required = 2;
  monday_first.turn_id = id(0x70);
  auto tuesday_break = slot(DayOfWeek::Tuesday, TimeOfDay{10, 45, 0, 500000000}, TimeOfDay::hm(11, 15));
  tuesday_break.kind = SlotKind::Break;

  roster.assignments.push_back({id(1), id(2), id(3), id(4), id(5), monday_first});
  // Same slot and identifiers as the first assignment, except that the fourth identifier is
  // absent.
  roster.assignments.push_back({id(1), id(6), id(3), std::nullopt, id(5), monday_first});
  roster.repairs.push_back(roster::RosterRepair::AddRooms{4, "12:05", 2});
  roster.repairs.push_back(roster::RosterRepair::DropSessions{"Maths 1A", 3, id(1), id(2), std::nullopt});
  roster.elective_sessions.push_back(
      {id(0x20), monday_first, {id(1), id(7)}, {{id(8), id(9), std::nullopt, id(10)}, {id(11), id(12), id(13), id(14)}}});
  roster.on_call_sessions.push_back({tuesday_break, {id(3), id(9)}});
  // An entry with an empty identifier list, so an empty array is written inside a nested record.
  roster.complementary_sessions.push_back({id(0x30), tuesday_break, {}});
  return roster;
}

}  // namespace roster_samples
