/*
 * Checks how a RosterPin is written to JSON and read back, using the written, value_text,
 * read_direct and read_buffered helpers. written emits an object with the "kind" tag first and
 * then the variant's fields in declaration order, in compact or pretty layout. value_text emits
 * the same keys sorted in byte order. Every text form must read back to an equal pin on both the
 * direct and the buffered path, and malformed text must give the stated outcome on each path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/school/roster_pin.hpp"
#include "json_paths.hpp"

namespace {

using quorvel_domain::school::RosterPin;
using namespace quorvel_test;

TEST(RosterPinJson, WritesTheTagFirstThenTheFieldsInOrder) {
  EXPECT_EQ(
      written(RosterPin::session(kGroup, kSubject, kSlot)),
      R"({"kind":"session","classGroupId":"0a000000-0000-4000-8000-000000000001",)"
      R"("subjectId":"0b000000-0000-4000-8000-000000000002","timeSlotId":"0c000000-0000-4000-8000-000000000003"})");
  EXPECT_EQ(written(RosterPin::elective_block_slot(kBlock, kSlot)),
            R"({"kind":"electiveBlockSlot","electiveBlockId":"0d000000-0000-4000-8000-000000000004",)"
            R"("timeSlotId":"0c000000-0000-4000-8000-000000000003"})");
  EXPECT_EQ(written(RosterPin::elective_block_slot(kBlock, kSlot), json::Layout::Pretty),
            "{\n  \"kind\": \"electiveBlockSlot\",\n"
            "  \"electiveBlockId\": \"0d000000-0000-4000-8000-000000000004\",\n"
            "  \"timeSlotId\": \"0c000000-0000-4000-8000-000000000003\"\n}");
  // Byte order puts "electiveBlockId" before "kind" and "kind" before "timeSlotId", so the tag is
  // no longer first.
  EXPECT_EQ(value_text(RosterPin::elective_block_slot(kBlock, kSlot)),
            R"({"electiveBlockId":"0d000000-0000-4000-8000-000000000004","kind":"electiveBlockSlot",)"
            R"("timeSlotId":"0c000000-0000-4000-8000-000000000003"})");
}

TEST(RosterPinJson, RoundTripsOnBothPaths) {
  for (const RosterPin& pin :
       {RosterPin::session(kGroup, kSubject, kSlot), RosterPin::elective_block_slot(kBlock, kSlot)}) {
    // Each pin passes through three texts (compact, pretty and key-sorted), and each text must
    // read back equal on both paths.
    for (const std::string& text : {written(pin), written(pin, json::Layout::Pretty), value_text(pin)}) {
      EXPECT_EQ(read_direct<RosterPin>(text), pin) << text;
      EXPECT_EQ(read_buffered<RosterPin>(text), pin) << text;
    }
  }
}

// Pairs an input text with its expected outcomes, where "ok" means the read succeeded and anything
// else is the exact error message.
struct ReadCase {
  std::string text;
  std::string direct;
  std::string buffered;  // empty: as on the direct path
};

TEST(RosterPinJson, ReaderOutcomesOnBothPaths) {
  const std::string g = R"("0a000000-0000-4000-8000-000000000001")";
  const std::string s = R"("0b000000-0000-4000-8000-000000000002")";
  // The tag may stand anywhere in an object, unknown keys such as "extra" are skipped, and the tag
  // is matched case-sensitively. In the array form the tag comes first and the fields follow by
  // position, so the length count excludes the tag: ["session", g, s] carries 2 of session's 3
  // fields and is refused, while ["session", g, s, s] carries exactly 3.
  const std::vector<ReadCase> cases = {
      {R"({"timeSlotId":)" + s + R"(,"electiveBlockId":)" + g + R"(,"kind":"electiveBlockSlot","extra":[1]})", "ok",
       ""},
      {R"({"kind":"electiveBlockSlot","electiveBlockId":)" + g + "}", "missing field `timeSlotId`", ""},
      {R"({"kind":"session","timeSlotId":)" + s + "}", "missing field `classGroupId`", ""},
      {R"({"kind":"Session"})", "unknown variant `Session`, expected `session` or `electiveBlockSlot`", ""},
      {R"("session")", "invalid type: string \"session\", expected internally tagged enum RosterPin", ""},
      {R"(["electiveBlockSlot",)" + g + "," + s + "]", "ok", ""},
      {R"(["session",)" + g + "," + s + "," + s + "]", "ok", ""},
      {R"(["session",)" + g + "," + s + "]",
       "invalid length 2, expected struct variant RosterPin::Session with 3 elements", ""},
      {R"(["electiveBlockSlot",)" + g + "]",
       "invalid length 1, expected struct variant RosterPin::ElectiveBlockSlot with 2 elements", ""},
      {R"(["electiveBlockSlot",)" + g + "," + s + "," + s + "]", "invalid length 3, expected 2 elements in sequence",
       ""},
  };
  // An empty buffered string in a case means the buffered path must report the same outcome as the
  // direct path.
  for (const ReadCase& c : cases) {
    EXPECT_EQ(outcome(read_direct<RosterPin>(c.text)), c.direct) << c.text;
    EXPECT_EQ(outcome(read_buffered<RosterPin>(c.text)), c.buffered.empty() ? c.direct : c.buffered) << c.text;
  }
}

TEST(RosterPinJson, ReadsTheVariantItsTagNames) {
  // On the buffered path, an array whose tag is the number 0 reads as the session variant.
  EXPECT_EQ(read_buffered<RosterPin>(R"([0,"0a000000-0000-4000-8000-000000000001",)"
                                     R"("0b000000-0000-4000-8000-000000000002",)"
                                     R"("0c000000-0000-4000-8000-000000000003"])"),
            RosterPin::session(kGroup, kSubject, kSlot));
  // Identifiers in any accepted form, written back hyphenated.
  EXPECT_EQ(
      read_direct<RosterPin>(R"({"kind":"electiveBlockSlot","electiveBlockId":"0D000000000040008000000000000004",)"
                             R"("timeSlotId":"urn:uuid:0c000000-0000-4000-8000-000000000003"})"),
      RosterPin::elective_block_slot(kBlock, kSlot));
}

}  // namespace
