/*
 * Pins the pretty, compact and JSON-value forms of the complete school record to fixture files,
 * byte for byte. The tests then read each form back on both read paths and check that the record
 * comes back unchanged through School in both directions. The last test loads an older school
 * file, checks the repairs and the on-call migration applied to it, and checks that writing the
 * result back reads to the same school.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/json/value.hpp"
#include "common/json/writer.hpp"
#include "complete_school.hpp"
#include "domain/school/school.hpp"
#include "snapshot_text.hpp"

namespace json = quorvel_common::json;
namespace memento = quorvel_domain::memento;
using quorvel_common::Uuid;
using quorvel_domain::school::School;
using snapshot_test::complete_school_record;
using snapshot_test::Path;
using snapshot_test::read_fixture;
using snapshot_test::read_snapshot;

namespace {

std::string pretty(const memento::SchoolMemento& m) {
  std::string out;
  m.serialize_pretty(out);
  return out;
}

std::string compact(const memento::SchoolMemento& m) {
  std::string out;
  m.serialize_compact(out);
  return out;
}

// Unwraps the read result without checking it, so the caller gets the record directly.
memento::SchoolMemento read(const std::string& text, Path path) { return read_snapshot(text, path).value(); }

}  // namespace

// Users' full school files, compressed snapshots and event logs hold these
// exact bytes; a change here breaks nothing in memory but every file on disk.
TEST(SnapshotGolden, PrettyTextIsTheFullSchoolFile) {
  EXPECT_EQ(pretty(complete_school_record()), read_fixture("complete_school.pretty.json"));
}

TEST(SnapshotGolden, CompactTextIsTheCompressedSnapshotText) {
  EXPECT_EQ(compact(complete_school_record()), read_fixture("complete_school.compact.json"));
}

TEST(SnapshotGolden, JsonValueHoldsEveryObjectsKeysInByteOrder) {
  const nlohmann::json value = complete_school_record().serialize_value();
  EXPECT_EQ(json::to_text(value, json::Layout::Pretty), read_fixture("complete_school.value.json"));
  // The first and last keys show that the object's keys are held in byte order, with
  // "classGroupSlotBlocks" first and "turns" last.
  EXPECT_EQ(value.begin().key(), "classGroupSlotBlocks");
  EXPECT_EQ((--value.end()).key(), "turns");
}

TEST(SnapshotGolden, EveryFormReadsBackOnBothPaths) {
  const memento::SchoolMemento record = complete_school_record();
  // Three fixtures read on two paths give six reads, each of which must equal the same record.
  for (const char* fixture :
       {"complete_school.pretty.json", "complete_school.compact.json", "complete_school.value.json"}) {
    for (Path path : {Path::Direct, Path::Buffered}) {
      SCOPED_TRACE(testing::Message() << fixture << " " << snapshot_test::path_name(path));
      EXPECT_EQ(read(read_fixture(fixture), path), record);
    }
  }
}

TEST(SnapshotGolden, TheRecordIsWhatTheSchoolItDescribesGivesBack) {
  const memento::SchoolMemento record = complete_school_record();
  // The complete record must come back unchanged after a trip through School.
  EXPECT_EQ(School::from_memento(record).to_memento(), record);
}

TEST(SnapshotGolden, SchoolToRecordToSchoolIsEqualOnBothPaths) {
  const School school = School::from_memento(complete_school_record());
  const memento::SchoolMemento record = school.to_memento();
  for (Path path : {Path::Direct, Path::Buffered}) {
    EXPECT_EQ(School::from_memento(read(pretty(record), path)), school);
    EXPECT_EQ(School::from_memento(read(compact(record), path)), school);
  }
}

// A full school file from before turns, colours and codes were stored: it
// must keep loading, with the repairs and the on-call migration applied.
TEST(SnapshotGolden, OlderFullSchoolFileKeepsLoading) {
  auto record = memento::SchoolMemento::deserialize(read_fixture("legacy_school.json"));
  ASSERT_TRUE(record.has_value()) << record.error().to_string();
  // The older file must pass validation before any repair is applied.
  EXPECT_TRUE(record->validate().has_value());
  const School school = School::from_memento(std::move(*record));

  ASSERT_EQ(school.turns().size(), 1u);
  const auto* general = school.turns().front();
  EXPECT_EQ(general->name, "General");
  // The identifier is fixed, because the migrated turn's identifier must stay the same across
  // every load of this file.
  EXPECT_EQ(general->id.to_string(), "b7968375-67fb-5ddc-b357-eb443afc6f25");
  for (const auto* slot : school.schedule().time_slots()) EXPECT_EQ(slot->turn_id, general->id);
  const auto teachers = school.teachers();
  // Only the first teacher ends up with an on-call count on the General turn; the second teacher
  // has none.
  EXPECT_EQ(teachers[0]->on_call_by_turn, (std::map<Uuid, std::int32_t>{{general->id, 3}}));
  EXPECT_TRUE(teachers[1]->on_call_by_turn.empty());

  const auto subjects = school.subjects();
  EXPECT_EQ(subjects[0]->color.as_hex(), "#2f4ea8");
  EXPECT_EQ(subjects[0]->code, "MATE");
  EXPECT_EQ(subjects[1]->color.as_hex(), "#d94b3a");
  EXPECT_EQ(subjects[1]->code, "HIS");

  const auto* activity = school.complementary_activities().front();
  EXPECT_EQ(activity->weekly_hours, 1);
  EXPECT_EQ(activity->code, "GUÀR");
  EXPECT_EQ(activity->color.as_hex(), "#2f4ea8");
  EXPECT_EQ(activity->participants, std::vector<Uuid>{});
  EXPECT_EQ(activity->scheduling, quorvel_domain::school::ComplementaryScheduling::Independent);
  // The file stores no objectives, so the defaults apply.
  EXPECT_EQ(school.rostering_objectives(), quorvel_domain::school::RosteringObjectives{});

  // Written back, the file takes today's complete form and then reads back
  // to the same school.
  std::string text;
  // Writing the school back uses the current serializer, and the school read from that text must
  // be equal to this one.
  school.to_memento().serialize_pretty(text);
  EXPECT_EQ(School::from_memento(memento::SchoolMemento::deserialize(text).value()), school);
}
