/*
 * Tests the JSON form of RosterRepair. every_variant pairs each repair with the exact compact text
 * it must produce: the "kind" tag first, then fields in declaration order, with absent identifiers
 * written as null. The round-trip test writes and reads each pair and uses a bitmask to prove
 * every variant was covered. Other tests check the byte-ordered value form, a tag placed last,
 * unknown keys, missing versus null identifiers, the numeric ranges (u8 day, u32 amounts) and the
 * exact reader messages together with their positions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "application/roster/roster_repair.hpp"
#include "quorvel_test/roster_samples.hpp"

namespace {

using quorvel_application::roster::RosterRepair;
using roster_samples::id;
namespace json = quorvel_common::json;

using roster_samples::compact;
// Reads text into a RosterRepair through the samples' generic reader, so errors arrive as that
// reader's error type.
const auto read_repair = roster_samples::read_json<RosterRepair>;

// Every variant once with every identifier present, then once with every
// identifier absent, with the exact text each is written as.
struct Written {
  // Repair to write and the exact compact text it must produce.
  RosterRepair repair;
  std::string text;
};

// t is the quoted text of id(0, 1), reused for every identifier. The cases also cover an empty
// name, a start that is not a time (start is kept as a plain string), the largest u32 and escaped
// quotes.
std::vector<Written> every_variant() {
  const std::string t = R"("00000000-0000-4000-8000-000000000001")";
  return {
      {RosterRepair::UnblockTeacherSlot{"Ana Pérez", 2, "08:05", id(0, 1)},
       R"({"kind":"unblockTeacherSlot","teacher":"Ana Pérez","day":2,"start":"08:05","teacherId":)" + t + "}"},
      {RosterRepair::UnblockTeacherSlot{"", 0, "not a time", std::nullopt},
       R"({"kind":"unblockTeacherSlot","teacher":"","day":0,"start":"not a time","teacherId":null})"},
      {RosterRepair::RaiseWeeklyCap{"Ana", 4294967295u},
       R"({"kind":"raiseWeeklyCap","teacher":"Ana","extra":4294967295})"},
      {RosterRepair::EaseDailyMinimum{"Ana", 6, 1},
       R"({"kind":"easeDailyMinimum","teacher":"Ana","day":6,"shortfall":1})"},
      {RosterRepair::DropSessions{"Maths \"1A\"", 2, id(0, 1), id(0, 1), id(0, 1)},
       R"({"kind":"dropSessions","item":"Maths \"1A\"","count":2,"classGroupId":)" + t + R"(,"subjectId":)" + t +
           R"(,"electiveBlockId":)" + t + "}"},
      {RosterRepair::DropSessions{"Electives", 1, std::nullopt, std::nullopt, std::nullopt},
       R"({"kind":"dropSessions","item":"Electives","count":1,"classGroupId":null,"subjectId":null,"electiveBlockId":null})"},
      {RosterRepair::AddOnCallCover{1, "10:30", 3}, R"({"kind":"addOnCallCover","day":1,"start":"10:30","missing":3})"},
      {RosterRepair::CompleteActivity{"Tutoring", 2, id(0, 1)},
       R"({"kind":"completeActivity","activity":"Tutoring","missing":2,"activityId":)" + t + "}"},
      {RosterRepair::CompleteActivity{"Tutoring", 2, std::nullopt},
       R"({"kind":"completeActivity","activity":"Tutoring","missing":2,"activityId":null})"},
      {RosterRepair::AddRooms{4, "12:00", 1}, R"({"kind":"addRooms","day":4,"start":"12:00","missing":1})"},
      {RosterRepair::AddRoomCapacity{"Lab", 5, id(0, 1)},
       R"({"kind":"addRoomCapacity","room":"Lab","missing":5,"roomId":)" + t + "}"},
      {RosterRepair::AddRoomCapacity{"Lab", 5, std::nullopt},
       R"({"kind":"addRoomCapacity","room":"Lab","missing":5,"roomId":null})"},
      {RosterRepair::UnpinSlot{"1A Maths", 3, "09:00", id(0, 1), id(0, 1), std::nullopt},
       R"({"kind":"unpinSlot","label":"1A Maths","day":3,"start":"09:00","classGroupId":)" + t + R"(,"subjectId":)" +
           t + R"(,"electiveBlockId":null})"},
      {RosterRepair::UnpinSlot{"Block A", 3, "09:00", std::nullopt, std::nullopt, id(0, 1)},
       R"({"kind":"unpinSlot","label":"Block A","day":3,"start":"09:00","classGroupId":null,"subjectId":null,)"
       R"("electiveBlockId":)" +
           t + "}"},
  };
}

// The written text must match exactly, and reading it back must give an equal repair.
TEST(RosterRepair, EveryVariantIsWrittenWithItsTagFirstAndReadsBack) {
  std::size_t variants_seen = 0;
  for (const Written& w : every_variant()) {
    EXPECT_EQ(compact(w.repair), w.text);
    auto back = read_repair(w.text);
    ASSERT_TRUE(back) << w.text << ": " << back.error().to_string();
    EXPECT_EQ(*back, w.repair) << w.text;
    variants_seen |= std::size_t{1} << w.repair.variant.index();
  }
  // All nine variant bits set gives 511; a variant without a case leaves a bit clear.
  EXPECT_EQ(variants_seen, (std::size_t{1} << std::variant_size_v<RosterRepair::Variant>)-1);
}

// The value form sorts keys by byte (kind, missing, room, roomId), where the compact text keeps
// declaration order, and it keeps a null roomId.
TEST(RosterRepair, JsonValueFormHoldsTheSameKeysInByteOrder) {
  const RosterRepair repair = RosterRepair::AddRoomCapacity{"Lab", 5, std::nullopt};
  EXPECT_EQ(to_json_value(repair).dump(), R"({"kind":"addRoomCapacity","missing":5,"room":"Lab","roomId":null})");
}

// The reader finds "kind" wherever it appears and skips unknown keys, even those holding arrays.
TEST(RosterRepair, TagMayComeLastAndUnknownOrForeignKeysAreIgnored) {
  auto last = read_repair(R"({"day":4,"start":"12:00","missing":1,"extra":9,"note":[1],"kind":"addRooms"})");
  ASSERT_TRUE(last) << last.error().to_string();
  EXPECT_EQ(*last, RosterRepair(RosterRepair::AddRooms{4, "12:00", 1}));
}

// An identifier that is left out and one set to null read the same, as nullopt.
TEST(RosterRepair, MissingOrNullIdentifiersReadAsAbsent) {
  const RosterRepair expected = RosterRepair::UnblockTeacherSlot{"Ana", 1, "08:00", std::nullopt};
  for (const char* text :
       {R"({"kind":"unblockTeacherSlot","teacher":"Ana","day":1,"start":"08:00"})",
        R"({"kind":"unblockTeacherSlot","teacher":"Ana","day":1,"start":"08:00","teacherId":null})"}) {
    auto repair = read_repair(text);
    ASSERT_TRUE(repair) << repair.error().to_string();
    EXPECT_EQ(*repair, expected);
  }
}

// Only the type range is checked: day 255 is accepted although a week has seven days, and missing
// may be as large as 4294967295.
TEST(RosterRepair, DayAcceptsAnyByteAndAmountsAnyUnsigned32BitNumber) {
  for (const char* text : {R"({"kind":"addRooms","day":7,"start":"12:00","missing":1})",
                           R"({"kind":"addRooms","day":255,"start":"12:00","missing":4294967295})"}) {
    EXPECT_TRUE(read_repair(text)) << text;
  }
}

// Unlike the edit-log reader errors, these messages are compared in full and each must carry a
// position.
TEST(RosterRepair, ReaderErrors) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The cases cover tag case, a missing or duplicate tag, a numeric tag, a missing field, a
  // duplicate field, u8 and u32 bounds, float, string and null numbers, non-string text fields, a
  // bad UUID and a bare string.
  const Case cases[] = {
      {R"({"kind":"AddRooms","day":1,"start":"12:00","missing":1})",
       "unknown variant `AddRooms`, expected one of `unblockTeacherSlot`, `raiseWeeklyCap`, `easeDailyMinimum`, "
       "`dropSessions`, `addOnCallCover`, `completeActivity`, `addRooms`, `addRoomCapacity`, `unpinSlot`"},
      {R"({"day":1,"start":"12:00","missing":1})", "missing field `kind`"},
      {R"({"kind":"addRooms","kind":"addRooms","day":1,"start":"12:00","missing":1})", "duplicate field `kind`"},
      {R"({"kind":6,"day":1,"start":"12:00","missing":1})", "invalid type: integer `6`, expected variant identifier"},
      {R"({"kind":"unblockTeacherSlot","teacher":"Ana","day":1})", "missing field `start`"},
      {R"({"kind":"raiseWeeklyCap","teacher":"Ana","extra":1,"extra":2})", "duplicate field `extra`"},
      {R"({"kind":"addRooms","day":256,"start":"12:00","missing":1})", "invalid value: integer `256`, expected u8"},
      {R"({"kind":"addRooms","day":-1,"start":"12:00","missing":1})", "invalid value: integer `-1`, expected u8"},
      {R"({"kind":"addRooms","day":1.5,"start":"12:00","missing":1})",
       "invalid type: floating point `1.5`, expected u8"},
      {R"({"kind":"addRooms","day":"1","start":"12:00","missing":1})", "invalid type: string \"1\", expected u8"},
      {R"({"kind":"addRooms","day":1,"start":"12:00","missing":4294967296})",
       "invalid value: integer `4294967296`, expected u32"},
      {R"({"kind":"addRooms","day":1,"start":"12:00","missing":null})", "invalid type: null, expected u32"},
      {R"({"kind":"addRooms","day":1,"start":12,"missing":1})", "invalid type: integer `12`, expected a string"},
      {R"({"kind":"raiseWeeklyCap","teacher":true,"extra":1})", "invalid type: boolean `true`, expected a string"},
      {R"({"kind":"addRoomCapacity","room":"Lab","missing":1,"roomId":"lab"})",
       "UUID parsing failed: invalid character: expected an optional prefix of `urn:uuid:` followed by "
       "[0-9a-fA-F-], found `l` at 1"},
      {R"("addRooms")", "invalid type: string \"addRooms\", expected internally tagged enum RosterRepair"},
  };
  for (const Case& c : cases) {
    auto repair = read_repair(c.text);
    ASSERT_FALSE(repair) << c.text;
    EXPECT_EQ(repair.error().message(), c.message) << c.text;
    EXPECT_TRUE(repair.error().has_position()) << c.text;
  }
}

}  // namespace
