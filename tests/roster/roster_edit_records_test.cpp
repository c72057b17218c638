/*
 * Tests the edit-log line format for roster edit envelopes. Each event variant, with each kind of
 * session key, is written by write_edit_log_line and read back equal by read_edit_log_line. The
 * written line is compact, with keys in declaration order, and a timestamp carries a fraction only
 * when it has one. The reader accepts reordered keys, unknown keys and surrounding spaces, and
 * rejects malformed lines with set messages. Fixed helpers build the keys, slot and envelope so
 * that each expected text can be spelled out exactly; to_json_value, by contrast, orders keys by
 * byte.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "application/roster/roster_edit_envelope.hpp"
#include "quorvel_test/roster_samples.hpp"

namespace {

using namespace quorvel_application::roster;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::DateTime;
using quorvel_common::TimeOfDay;
using quorvel_domain::school::DayOfWeek;
using roster_samples::id;
namespace json = quorvel_common::json;

// Shared start time for the lesson key and the unassign events; it is written as "08:30:00.0", so
// a whole second still keeps one fractional digit.
const TimeOfDay kHalfPastEight = TimeOfDay::hm(8, 30);

// Assignment key; its written fields are classGroupId, subjectId, dayOfWeek and start.
RosterSessionKey lesson() {
  return RosterSessionKey::Assignment{id(0, 1), id(0, 2), DayOfWeek::Monday, kHalfPastEight};
}
// Elective key whose start has 500000000 ns, written as "12:00:00.5", which checks the
// shortest-fraction form inside a session key.
RosterSessionKey elective() {
  return RosterSessionKey::ElectiveSubject{id(0, 3), id(0, 4), DayOfWeek::Friday, TimeOfDay{12, 0, 0, 500000000}};
}

// A break slot that needs two on-call teachers and has a turn id, so that kind,
// onCallTeachersRequired and turnId all show in the written slot text.
quorvel_application::rostering::RosteringSlot bell_slot() {
  auto slot = roster_samples::slot(DayOfWeek::Wednesday, TimeOfDay::hm(10, 0), TimeOfDay::hm(10, 30));
  slot.kind = quorvel_domain::school::SlotKind::Break;
  slot.on_call_teachers_required = 2;
  slot.turn_id = id(0, 9);
  return slot;
}

// Fixed envelope with seq 3, event id 0xee, a UTC time with no fraction (offset 0) and actor
// "local"; the exact-text tests below expect these values.
RosterEditEnvelope envelope(RosterEditEvent event) {
  return {3, id(0, 0xee), DateTime{2024, 3, 5, TimeOfDay{14, 2, 7, 0}, 0}, "local", std::move(event)};
}

using roster_samples::compact;

// Each event round-trips through a log line and must compare equal to a freshly built copy of the
// same envelope.
TEST(RosterEditRecords, EveryEventWithBothKindsOfSessionKeyReadsBack) {
  // RoomsSwapped puts both key kinds in both positions. OnCallUnassigned uses the last nanosecond
  // of Sunday as an upper edge for times.
  const std::vector<RosterEditEvent> events = {
      RosterEditEvent::RoomsSwapped{lesson(), elective()},
      RosterEditEvent::RoomsSwapped{elective(), lesson()},
      RosterEditEvent::RoomChanged{lesson(), id(0, 5)},
      RosterEditEvent::RoomChanged{elective(), id(0, 5)},
      RosterEditEvent::OnCallAssigned{bell_slot(), id(0, 6)},
      RosterEditEvent::OnCallUnassigned{DayOfWeek::Sunday, TimeOfDay{23, 59, 59, 999999999}, id(0, 6)},
      RosterEditEvent::ComplementaryAssigned{bell_slot(), id(0, 6), id(0, 7)},
      RosterEditEvent::ComplementaryUnassigned{DayOfWeek::Tuesday, kHalfPastEight, id(0, 6), id(0, 7)},
  };
  // Bit i is set once variant index i has round-tripped.
  std::size_t variants_seen = 0;
  for (const RosterEditEvent& event : events) {
    auto line = write_edit_log_line(envelope(event));
    ASSERT_TRUE(line) << line.error().to_string();
    auto back = read_edit_log_line(*line);
    ASSERT_TRUE(back) << *line << ": " << back.error().to_string();
    EXPECT_EQ(*back, envelope(event)) << *line;
    variants_seen |= std::size_t{1} << event.variant.index();
  }
  // All bits below the variant count set means every variant was covered; with six variants this
  // is 0b111111 = 63, so a new variant with no case here fails.
  EXPECT_EQ(variants_seen, (std::size_t{1} << std::variant_size_v<RosterEditEvent::Variant>)-1);
}

// Pins the full line: envelope keys seq, eventId, at, actor, event in that order, the tag first
// inside the event, and no spaces.
TEST(RosterEditRecords, EnvelopeLineIsCompactWithKeysInDeclarationOrder) {
  auto line = write_edit_log_line(envelope(RosterEditEvent::RoomChanged{elective(), id(0, 5)}));
  ASSERT_TRUE(line) << line.error().to_string();
  EXPECT_EQ(*line,
            R"({"seq":3,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05T14:02:07Z","actor":"local",)"
            R"("event":{"type":"roomChanged","session":{"kind":"electiveSubject",)"
            R"("blockId":"00000000-0000-4000-8000-000000000003","subjectId":"00000000-0000-4000-8000-000000000004",)"
            R"("dayOfWeek":"Friday","start":"12:00:00.5"},"roomId":"00000000-0000-4000-8000-000000000005"}})");

  // compact writes an event on its own. Slot keys follow the slot's declaration order, with kind
  // and turnId after the times.
  EXPECT_EQ(compact(RosterEditEvent(RosterEditEvent::OnCallAssigned{bell_slot(), id(0, 6)})),
            R"({"type":"onCallAssigned","slot":{"dayOfWeek":"Wednesday","start":"10:00:00.0","end":"10:30:00.0",)"
            R"("onCallTeachersRequired":2,"kind":"Break","turnId":"00000000-0000-4000-8000-000000000009"},)"
            R"("teacherId":"00000000-0000-4000-8000-000000000006"})");
}

// The "at" field drops the fraction when it is zero (as in the other tests) and writes it with its
// fewest digits when it is not.
TEST(RosterEditRecords, AtCarriesAFractionOnlyWhenItHasOne) {
  RosterEditEnvelope with_fraction = envelope(RosterEditEvent::RoomChanged{lesson(), id(0, 5)});
  // 120000000 ns is written as ".12", with trailing zeros dropped.
  with_fraction.at.time.nanosecond = 120000000;
  auto line = write_edit_log_line(with_fraction);
  ASSERT_TRUE(line);
  EXPECT_NE(line->find(R"("at":"2024-03-05T14:02:07.12Z")"), std::string::npos) << *line;

  RosterEditEnvelope unwritable = with_fraction;
  // A nonzero-seconds offset cannot be written.
  unwritable.at.offset_seconds = 30;  // an offset with seconds has no RFC 3339 form
  std::string text;
  json::Writer out(text);
  // The failed write must leave the output buffer empty, so a failed envelope adds no partial text
  // to a log.
  EXPECT_FALSE(write_json(out, unwritable));
  EXPECT_TRUE(text.empty());
}

// Key order and unknown keys do not change what is read.
TEST(RosterEditRecords, LinesWithOtherKeyOrdersOrUnknownKeysReadTheSame) {
  const RosterEditEnvelope expected =
      envelope(RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, kHalfPastEight, id(0, 6)});
  // The first line reverses the keys at both levels and adds unknown keys ("extra" in the event,
  // "note" in the envelope). The second pads the object with spaces and writes the start as
  // ".000".
  const char* lines[] = {
      R"({"event":{"teacherId":"00000000-0000-4000-8000-000000000006","start":"08:30:00.0","dayOfWeek":"Monday",)"
      R"("type":"onCallUnassigned","extra":1},"actor":"local","at":"2024-03-05T14:02:07Z","seq":3,)"
      R"("eventId":"00000000-0000-4000-8000-0000000000ee","note":"ignored"})",
      R"(  {"seq":3,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05T14:02:07Z","actor":"local",)"
      R"("event":{"type":"onCallUnassigned","dayOfWeek":"Monday","start":"08:30:00.000",)"
      R"("teacherId":"00000000-0000-4000-8000-000000000006"}}  )",
  };
  for (const char* line : lines) {
    auto read = read_edit_log_line(line);
    ASSERT_TRUE(read) << line << ": " << read.error().to_string();
    EXPECT_EQ(*read, expected);
  }
}

// Reading ".500" and writing it back yields ".5", so the written form does not depend on the
// digits that were read. It also shows that seq 0 is accepted.
TEST(RosterEditRecords, FractionOfAStartIsWrittenWithTheFewestDigits) {
  auto read = read_edit_log_line(
      R"({"seq":0,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05T14:02:07Z","actor":"local",)"
      R"("event":{"type":"onCallUnassigned","dayOfWeek":"Monday","start":"08:30:00.500",)"
      R"("teacherId":"00000000-0000-4000-8000-000000000006"}})");
  ASSERT_TRUE(read) << read.error().to_string();
  EXPECT_EQ(read->seq, 0u);
  EXPECT_NE(compact(read->event).find(R"("start":"08:30:00.5")"), std::string::npos);
}

// Each case pairs a bad line with the start of its expected message.
TEST(RosterEditRecords, ReaderErrors) {
  const std::string head =
      R"({"seq":1,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05T14:02:07Z","actor":"local",)";
  const std::string teacher = R"("teacherId":"00000000-0000-4000-8000-000000000006")";
  const std::string session =
      R"({"kind":"assignment","classGroupId":"00000000-0000-4000-8000-000000000001",)"
      R"("subjectId":"00000000-0000-4000-8000-000000000002","dayOfWeek":"Monday","start":"08:30:00.0"})";
  struct Case {
    std::string line;
    std::string message;
  };
  // The cases cover JSON syntax, trailing text, unknown or miscased tags, a missing, duplicate or
  // non-string tag, an event that is not an object, a start without seconds, enums given as
  // integers, a null UUID, bad nested session and slot keys, a negative seq, a space in place of
  // 'T', a missing actor and an array envelope.
  const Case cases[] = {
      {"   ", "syntax error while parsing value - unexpected end of input"},
      {head + R"("event":{"type":"onCallUnassigned","dayOfWeek":"Monday","start":"08:30:00.0",)" + teacher + "}}x",
       "syntax error while parsing value - invalid literal"},
      {head + R"("event":{"type":"roomMoved"}})",
       "unknown variant `roomMoved`, expected one of `roomsSwapped`, `roomChanged`, `onCallAssigned`, "
       "`onCallUnassigned`, `complementaryAssigned`, `complementaryUnassigned`"},
      {head + R"("event":{"type":"RoomChanged"}})",
       "unknown variant `RoomChanged`, expected one of `roomsSwapped`, `roomChanged`, `onCallAssigned`, "
       "`onCallUnassigned`, `complementaryAssigned`, `complementaryUnassigned`"},
      {head + R"("event":{"dayOfWeek":"Monday"}})", "missing field `type`"},
      {head + R"("event":{"type":"roomChanged","type":"roomChanged"}})", "duplicate field `type`"},
      {head + R"("event":{"type":1}})", "invalid type: integer `1`, expected variant identifier"},
      {head + R"("event":"roomChanged"})",
       "invalid type: string \"roomChanged\", expected internally tagged enum RosterEditEvent"},
      {head + R"("event":{"type":"onCallUnassigned","dayOfWeek":"Monday","start":"08:30",)" + teacher + "}}",
       "a character literal was not valid"},
      {head + R"("event":{"type":"onCallUnassigned","dayOfWeek":"Monday",)" + teacher + "}}", "missing field `start`"},
      {head + R"("event":{"type":"onCallUnassigned","dayOfWeek":"Mon","start":"08:30:00.0",)" + teacher + "}}",
       "unknown variant `Mon`, expected one of `Monday`, `Tuesday`, `Wednesday`, `Thursday`, `Friday`, "
       "`Saturday`, `Sunday`"},
      {head + R"("event":{"type":"roomChanged","session":)" + session + "}}", "missing field `roomId`"},
      {head + R"("event":{"type":"onCallUnassigned","dayOfWeek":0,"start":"08:30:00.0",)" + teacher + "}}",
       "invalid type: integer `0`, expected enum DayOfWeek"},
      {head +
           R"("event":{"type":"onCallAssigned","slot":{"dayOfWeek":"Monday","start":"08:30:00.0",)"
           R"("end":"09:30:00.0","kind":1},)" +
           teacher + "}}",
       "invalid type: integer `1`, expected enum SlotKind"},
      {head + R"("event":{"type":"roomChanged","roomId":null,"session":)" + session + "}}",
       "invalid type: null, expected a formatted UUID string"},
      {head + R"("event":{"type":"roomsSwapped","a":)" + session + R"(,"b":{"kind":"elective"}}})",
       "unknown variant `elective`, expected `assignment` or `electiveSubject`"},
      {head + R"("event":{"type":"roomsSwapped","a":)" + session + R"(,"b":{"kind":"electiveSubject"}}})",
       "missing field `blockId`"},
      {head + R"("event":{"type":"onCallAssigned","slot":{"dayOfWeek":"Monday"},)" + teacher + "}}",
       "missing field `start`"},
      {R"({"seq":-1})", "invalid value: integer `-1`, expected u64"},
      {R"({"seq":1,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05 14:02:07Z"})",
       "a character literal was not valid"},
      {R"({"seq":1,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05T14:02:07Z","event":{}})",
       "missing field `type`"},
      {R"({"seq":1,"eventId":"00000000-0000-4000-8000-0000000000ee","at":"2024-03-05T14:02:07Z",)"
       R"("event":{"type":"onCallUnassigned","dayOfWeek":"Monday","start":"08:30:00.0",)" +
           teacher + "}}",
       "missing field `actor`"},
      {R"([])", "invalid length 0, expected struct RosterEditEnvelope with 5 elements"},
  };
  for (const Case& c : cases) {
    auto read = read_edit_log_line(c.line);
    ASSERT_FALSE(read) << c.line;
    // Only the prefix is compared, so text that the reader appends after the message does not
    // matter.
    EXPECT_EQ(read.error().message().substr(0, c.message.size()), c.message) << c.line;
  }
}

// Unlike the line writer, the value form sorts keys by byte. In the envelope "actor" comes first
// and "seq" last, and inside the event "type" comes last.
TEST(RosterEditRecords, JsonValueFormsKeyInByteOrder) {
  EXPECT_EQ(to_json_value(RosterSessionKey(lesson())).dump(),
            R"({"classGroupId":"00000000-0000-4000-8000-000000000001","dayOfWeek":"Monday","kind":"assignment",)"
            R"("start":"08:30:00.0","subjectId":"00000000-0000-4000-8000-000000000002"})");
  auto value = to_json_value(envelope(RosterEditEvent::OnCallUnassigned{DayOfWeek::Monday, kHalfPastEight, id(0, 6)}));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->dump(),
            R"({"actor":"local","at":"2024-03-05T14:02:07Z","event":{"dayOfWeek":"Monday","start":"08:30:00.0",)"
            R"("teacherId":"00000000-0000-4000-8000-000000000006","type":"onCallUnassigned"},)"
            R"("eventId":"00000000-0000-4000-8000-0000000000ee","seq":3})");
}

}  // namespace
