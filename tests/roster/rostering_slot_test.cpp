/*
 * Tests RosteringSlot as a hash-map key and as JSON. Every field must take part in equality and
 * hashing. Written slots must carry every key, with times as hours, minutes, seconds and a
 * fraction, and absent optional keys must take their defaults. Malformed text must give an error
 * with a position. Reading goes through read_slot, the direct reader from roster_samples.
 */
#include <string>
#include <unordered_map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "application/rostering/rostering_slot.hpp"
#include "quorvel_test/roster_samples.hpp"

namespace {

using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::SlotKind;
using roster_samples::id;
namespace json = quorvel_common::json;

using roster_samples::compact;
// A pointer to the instantiated function template, so each call below reads one slot from text.
const auto read_slot = roster_samples::read_json<RosteringSlot>;

TEST(RosteringSlot, SlotsDifferingInAnyFieldAreDifferentMapKeys) {
  const RosteringSlot base = roster_samples::slot(DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0));
  RosteringSlot with_turn = base;
  with_turn.turn_id = id(0, 1);
  RosteringSlot other_turn = base;
  other_turn.turn_id = id(0, 2);
  RosteringSlot with_on_call = base;
  with_on_call.on_call_teachers_required = 1;
  RosteringSlot as_break = base;
  as_break.kind = SlotKind::Break;
  RosteringSlot later_by_a_nanosecond = base;
  later_by_a_nanosecond.end.nanosecond = 1;

  std::unordered_map<RosteringSlot, int> seen;
  // Each slot differs from base in one field, and the turn identifier is varied two ways, so six
  // separate entries must result.
  for (const RosteringSlot& slot : {base, with_turn, other_turn, with_on_call, as_break, later_by_a_nanosecond}) {
    ++seen[slot];
  }
  EXPECT_EQ(seen.size(), 6u);

  RosteringSlot copy = with_turn;
  EXPECT_EQ(copy, with_turn);
  EXPECT_EQ(std::hash<RosteringSlot>{}(copy), std::hash<RosteringSlot>{}(with_turn));
  // The copy finds the entry made earlier for with_turn, so its count goes from 1 to 2.
  EXPECT_EQ(++seen[copy], 2);
}

TEST(RosteringSlot, WritesEveryKeyWithFractionTimes) {
  RosteringSlot slot = roster_samples::slot(DayOfWeek::Friday, TimeOfDay{8, 15, 0, 500000000}, TimeOfDay::hm(9, 10));
  // The end time has no fraction of its own yet is written with .0, and turnId is written as null
  // rather than left out.
  EXPECT_EQ(compact(slot),
            R"({"dayOfWeek":"Friday","start":"08:15:00.5","end":"09:10:00.0","onCallTeachersRequired":0,)"
            R"("kind":"Class","turnId":null})");
  slot.turn_id = id(0, 0xab);
  slot.kind = SlotKind::Break;
  // A negative on-call count is written and read back unchanged.
  slot.on_call_teachers_required = -3;
  auto back = read_slot(compact(slot));
  ASSERT_TRUE(back) << back.error().to_string();
  EXPECT_EQ(*back, slot);
  // to_json_value's dump orders keys alphabetically, unlike compact, which keeps the field order.
  EXPECT_EQ(to_json_value(slot).dump(),
            R"({"dayOfWeek":"Friday","end":"09:10:00.0","kind":"Break","onCallTeachersRequired":-3,)"
            R"("start":"08:15:00.5","turnId":"00000000-0000-4000-8000-0000000000ab"})");
}

TEST(RosteringSlot, MissingCountKindAndTurnTakeTheirDefaults) {
  // Keys in any order, a three-digit fraction and an unknown note key are accepted; the optional
  // fields fall back to Class, 0 and no turn.
  auto slot = read_slot(R"({"end":"09:00:00.0","start":"08:00:00.000","dayOfWeek":"Monday","note":"x"})");
  ASSERT_TRUE(slot) << slot.error().to_string();
  EXPECT_EQ(*slot, roster_samples::slot(DayOfWeek::Monday, TimeOfDay::hm(8, 0), TimeOfDay::hm(9, 0)));
  // 08:00:00.000 comes back out as 08:00:00.0, so the written form does not keep the digits that
  // were read.
  EXPECT_EQ(compact(*slot),
            R"({"dayOfWeek":"Monday","start":"08:00:00.0","end":"09:00:00.0","onCallTeachersRequired":0,)"
            R"("kind":"Class","turnId":null})");
}

TEST(RosteringSlot, ReaderErrors) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A time needs a two-digit hour from 00 to 23, seconds and a fraction, with nothing after. Day
  // and kind names are case-sensitive, the on-call count must fit i32 so 2147483648 fails, a key
  // may not repeat, and the input must be an object.
  const Case cases[] = {
      {R"({"dayOfWeek":"Monday","start":"08:00"})", "a character literal was not valid"},
      {R"({"dayOfWeek":"Monday","start":"08:00:00"})", "a character literal was not valid"},
      {R"({"dayOfWeek":"Monday","start":"8:00:00.0"})", "the 'hour' component could not be parsed"},
      {R"({"dayOfWeek":"Monday","start":"24:00:00.0"})", "the 'hour' component could not be parsed"},
      {R"({"dayOfWeek":"Monday","start":"08:00:00.0 "})",
       "unexpected trailing characters; the end of input was expected"},
      {R"({"dayOfWeek":"Monday","start":"08:00:00.0"})", "missing field `end`"},
      {R"({"start":"08:00:00.0","end":"09:00:00.0"})", "missing field `dayOfWeek`"},
      {R"({"dayOfWeek":"monday","start":"08:00:00.0","end":"09:00:00.0"})",
       "unknown variant `monday`, expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, "
       "`Saturday`, `Sunday`"},
      {R"({"dayOfWeek":"Monday","start":"08:00:00.0","end":"09:00:00.0","kind":"Lunch"})",
       "unknown variant `Lunch`, expected `Class` or `Break`"},
      {R"({"dayOfWeek":"Monday","start":"08:00:00.0","end":"09:00:00.0","onCallTeachersRequired":null})",
       "invalid type: null, expected i32"},
      {R"({"dayOfWeek":"Monday","start":"08:00:00.0","end":"09:00:00.0","onCallTeachersRequired":2147483648})",
       "invalid value: integer `2147483648`, expected i32"},
      {R"({"dayOfWeek":"Monday","dayOfWeek":"Monday","start":"08:00:00.0","end":"09:00:00.0"})",
       "duplicate field `dayOfWeek`"},
      {R"("Monday")", "invalid type: string \"Monday\", expected struct RosteringSlot"},
  };
  for (const Case& c : cases) {
    auto slot = read_slot(c.text);
    ASSERT_FALSE(slot) << c.text;
    EXPECT_EQ(slot.error().message(), c.message) << c.text;
    // Every failure carries a position as well as its message.
    EXPECT_TRUE(slot.error().has_position()) << c.text;
  }
}

}  // namespace
