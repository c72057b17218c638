/*
 * Gives the roster record tests their sample data and helpers. compact writes a record to a string
 * through the JSON writer. read_json parses text back through read_text, using a lambda that calls
 * the record's own read_value. fixture loads a whole file from the fixtures folder. full_roster
 * builds one RosterSolution with something in every list, so a writer and reader pair can be
 * checked on a single value.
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
#include "quorvel_test/ids.hpp"

namespace roster_samples {

using quorvel_common::TimeOfDay;
using quorvel_common::Uuid;
namespace rostering = quorvel_application::rostering;
namespace roster = quorvel_application::roster;

using quorvel_test::id;

// The compact text of a record whose writer cannot fail.
template <typename T>
std::string compact(const T& record) {
  // The writer appends into this string, so the text is complete once write_json returns.
  std::string text;
  quorvel_common::json::Writer out(text);
  write_json(out, record);
  return text;
}

// Reads a record from text on the direct path.
template <typename T>
quorvel_common::json::ReadResult<T> read_json(std::string_view text) {
  namespace json = quorvel_common::json;
  // The lambda's unqualified read_value call picks, at instantiation, the overload whose out
  // parameter is T.
  return json::read_text<T>(
      text, [](const json::Value& n, const json::ReadContext& c, T& out) { return read_value(n, c, out); });
}

inline std::string fixture(const std::string& name) {
  // Binary mode keeps the bytes as stored; a missing file leaves the stream unopened, so the
  // result is an empty string rather than an error.
  std::ifstream in(std::string(QUORVEL_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Fields other than the day and times keep their defaults; callers set the kind, turn and on-call
// count themselves, as full_roster does.
inline rostering::RosteringSlot slot(quorvel_domain::school::DayOfWeek day, TimeOfDay start, TimeOfDay end) {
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
  // The figures cover different number layouts: a whole 1234.0, a fraction 1000.5, a small
  // exponent 1e-6, a large 2.5e16 and a negative -0.25.
  roster.metadata = {roster::RosterCalculationStatus::Incomplete, 1234.0, 1000.5, 1e-6, 2.5e16, -0.25};
  roster.version = 12;

  auto monday_first = slot(DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 55));
  monday_first.on_call_teachers_required = 2;
  monday_first.turn_id = id(0, 0x70);
  // The start is given through all four fields rather than hm, so one time in the sample has a
  // last field that is not zero.
  auto tuesday_break = slot(DayOfWeek::Tuesday, TimeOfDay{10, 45, 0, 500000000}, TimeOfDay::hm(11, 15));
  tuesday_break.kind = SlotKind::Break;

  roster.assignments.push_back({id(0, 1), id(0, 2), id(0, 3), id(0, 4), id(0, 5), monday_first});
  // Differs from the first assignment in its second identifier and its absent fourth one, so one
  // list holds both the present and the absent case.
  roster.assignments.push_back({id(0, 1), id(0, 6), id(0, 3), std::nullopt, id(0, 5), monday_first});
  roster.repairs.push_back(roster::RosterRepair::AddRooms{4, "12:05", 2});
  roster.repairs.push_back(roster::RosterRepair::DropSessions{"Maths 1A", 3, id(0, 1), id(0, 2), std::nullopt});
  roster.elective_sessions.push_back(
      {id(0, 0x20),
       monday_first,
       {id(0, 1), id(0, 7)},
       {{id(0, 8), id(0, 9), std::nullopt, id(0, 10)}, {id(0, 11), id(0, 12), id(0, 13), id(0, 14)}}});
  roster.on_call_sessions.push_back({tuesday_break, {id(0, 3), id(0, 9)}});
  // An empty identifier list, so an empty array is written too.
  roster.complementary_sessions.push_back({id(0, 0x30), tuesday_break, {}});
  return roster;
}

}  // namespace roster_samples
