// The file-system event store: files, versions, snapshots, listing and paging.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <map>
#include <set>

#include "common/json/value.hpp"
#include "common/log.hpp"
#include "event_store_fixture.hpp"
#include "persistence/gzip.hpp"
#include "persistence/record_text.hpp"

namespace {

using namespace quorvel_persistence;
using namespace quorvel_persistence::testing;
using namespace std::chrono_literals;

// Keeps the envelopes' order, so a page can be compared with an expected newest-first list such as
// {9, 8, 7}.
std::vector<std::uint64_t> versions_of(const std::vector<EventEnvelope>& envelopes) {
  std::vector<std::uint64_t> versions;
  for (const auto& envelope : envelopes) versions.push_back(envelope.version);
  return versions;
}

// A set, so the comparison does not depend on the order in which the folder lists its entries;
// std::filesystem::directory_iterator throws if the snapshots folder is absent.
std::set<std::string> snapshot_names(const path& history) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(history / "snapshots"))
    names.insert(entry.path().filename().string());
  return names;
}

// Looks only at calls recorded since the last reset(). Only a ReadFile of the file counts, so a
// ReadRange that looks at part of the log is told apart from a full read.
bool read_whole(const FaultInjectingFileSystem& fs, std::string_view file_name) {
  const std::vector<Call> calls = fs.calls();
  return std::any_of(calls.begin(), calls.end(), [&](const Call& call) {
    return call.step == Step::ReadFile && path(call.file).filename() == file_name;
  });
}

// Like read_whole, but a ReadRange of the file counts too, so this answers whether the file was
// touched at all.
bool read_any(const FaultInjectingFileSystem& fs, std::string_view file_name) {
  const std::vector<Call> calls = fs.calls();
  return std::any_of(calls.begin(), calls.end(), [&](const Call& call) {
    return (call.step == Step::ReadFile || call.step == Step::ReadRange) && path(call.file).filename() == file_name;
  });
}

// The event id is set by hand so the log's bytes can be written out in full. The name carries
// quotes to show they are escaped inside the compact line. The fixed time's 500'000'000 ns is
// written as ".5", and the offset as +hours:minutes:seconds.
TEST(EventEnvelope, IsOneCompactLineWithTheSpaceSeparatedTime) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(0);
  EventEnvelope envelope = rename_envelope(1, "Institut \"Nou\"");
  envelope.event_id = *Uuid::parse("0b7f3c2e-5a4d-4f3e-9c1b-2d6e8f0a1b2c");
  ASSERT_TRUE(fixture.store().append(id, envelope, named_state(id, "Institut \"Nou\"")));
  // A single line feed ends the line, and the stream's first event is the log's only line.
  EXPECT_EQ(read_bytes(fixture.history(id) / "events.jsonl"),
            R"({"version":1,"eventId":"0b7f3c2e-5a4d-4f3e-9c1b-2d6e8f0a1b2c","at":"2024-09-02 08:15:00.5 +00:00:00",)"
            R"("actor":"local","event":{"type":"schoolRenamed","to":"Institut \"Nou\""}})"
            "\n");
  // Reading the line back gives an envelope equal to the one appended, time included.
  auto read = fixture.store().read_events(id, std::nullopt, std::nullopt);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 1u);
  EXPECT_EQ(read->front(), envelope);
}

TEST(EventEnvelope, ReadsShortOffsetsAndRefusesATimeWithoutFraction) {
  const std::string head = R"({"version":1,"eventId":"0b7f3c2e-5a4d-4f3e-9c1b-2d6e8f0a1b2c","at":")";
  const std::string tail = R"(","actor":"local","event":{"type":"schoolRenamed","to":"x"}})";
  struct Case {
    const char* at;
    bool reads;
    std::int32_t offset_seconds;
  };
  // An offset may be written as hh:mm:ss, hh:mm or hh alone: "+02:00" reads as 2 × 3600 = 7200 s
  // and "-05" as -18000 s. A time with no fraction, and the 'T'/'Z' form, are refused.
  const Case cases[] = {
      {"2024-09-02 08:15:00.0 +00:00:00", true, 0}, {"2024-09-02 08:15:00.25 +02:00", true, 7200},
      {"2024-09-02 08:15:00.25 -05", true, -18000}, {"2024-09-02 08:15:00 +00:00:00", false, 0},
      {"2024-09-02T08:15:00.5Z", false, 0},
  };
  for (const Case& c : cases) {
    auto read = parse_record<EventEnvelope>(head + c.at + tail);
    EXPECT_EQ(bool(read), c.reads) << c.at;
    if (read) {
      EXPECT_EQ(read->at.offset_seconds, c.offset_seconds) << c.at;
    }
  }
  // A zero nanosecond is still written with ".0", so every time the store writes passes the read
  // rule that requires a fraction.
  EventEnvelope zero = rename_envelope(1, "x");
  zero.at.time.nanosecond = 0;
  EXPECT_NE(record_text(zero, json::Layout::Compact)->find("\"at\":\"2024-09-02 08:15:00.0 +00:00:00\""),
            std::string::npos);
  // An envelope without an event id is refused, and the error names the field.
  auto missing = parse_record<EventEnvelope>(
      R"({"version":1,"at":"2024-09-02 08:15:00.0 +00:00:00","actor":"a","event":{"type":"schoolRenamed","to":"x"}})");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().to_string().find("missing field `eventId`"), std::string::npos);
}

// A create writes all four files at once: a head at version 0 with its snapshot at 0, an empty
// log, snapshot 0.json.gz and the pretty school file.
TEST(EventStore, ANewSchoolIsAStreamAtVersionZero) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(0);
  EXPECT_EQ(read_bytes(fixture.history(id) / "head.json"), "{\n  \"version\": 0,\n  \"last_snapshot_version\": 0\n}");
  EXPECT_EQ(read_bytes(fixture.history(id) / "events.jsonl"), "");
  EXPECT_EQ(snapshot_names(fixture.history(id)), std::set<std::string>{"0.json.gz"});
  std::string pretty;
  named_state(id, "v0").serialize_pretty(pretty);
  EXPECT_EQ(read_bytes(fixture.school_file(id)), pretty);
  // Clears the recorded calls so the checks below see only the load's calls; a load at version 0
  // never touches the log.
  fixture.fs().reset();
  auto loaded = fixture.store().load(id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->version, 0u);
  EXPECT_EQ(loaded->school.name(), "v0");
  EXPECT_FALSE(read_any(fixture.fs(), "events.jsonl"));
}

// With 401 events the snapshots fall at 0, 200 and 400, and the head records 400 as the last one.
TEST(EventStore, SnapshotsEveryTwoHundredVersionsAndLoadsFromTheNewestBelow) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(401);
  EXPECT_EQ(read_bytes(fixture.history(id) / "head.json"),
            "{\n  \"version\": 401,\n  \"last_snapshot_version\": 400\n}");
  EXPECT_EQ(snapshot_names(fixture.history(id)), (std::set<std::string>{"0.json.gz", "200.json.gz", "400.json.gz"}));
  // The snapshot is gzip of the compact serialisation of the state at that version.
  auto snapshot = read_gzip_text(*FileSystem::standard(), fixture.history(id) / "snapshots" / "200.json.gz");
  ASSERT_TRUE(snapshot);
  std::string compact;
  named_state(id, name_at(200)).serialize_compact(compact);
  EXPECT_EQ(*snapshot, compact);

  struct Case {
    std::uint64_t version;
    const char* snapshot;
    bool reads_log;
  };
  // load_at starts from the newest snapshot at or below the version asked for. 250 uses 200 and
  // replays 201..250 from the log. Exactly 200 needs no replay, and 199 falls back to snapshot 0.
  // 9999 is past the head: the result still reports 9999, but the state stops at v401.
  const Case cases[] = {{250, "200.json.gz", true}, {200, "200.json.gz", false}, {199, "0.json.gz", true},
                        {401, "400.json.gz", true}, {0, "0.json.gz", false},     {9999, "400.json.gz", true}};
  for (const Case& c : cases) {
    fixture.fs().reset();
    auto loaded = fixture.store().load_at(id, c.version);
    ASSERT_TRUE(loaded) << c.version;
    EXPECT_EQ(loaded->version, c.version);
    // The name tells which events were applied, so min(version, 401) is the last one replayed.
    EXPECT_EQ(loaded->school.name(), name_at(std::min<std::uint64_t>(c.version, 401))) << c.version;
    EXPECT_TRUE(read_any(fixture.fs(), c.snapshot)) << c.version;
    // Every load looks at the log's last line; it reads the whole log only
    // to replay events.
    EXPECT_EQ(read_whole(fixture.fs(), "events.jsonl"), c.reads_log) << c.version;
  }
  auto head = fixture.store().load(id);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->version, 401u);
  EXPECT_EQ(head->school.name(), "v401");
}

TEST(EventStore, ReadsEventsNewestFirstInPages) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(20);
  struct Case {
    std::optional<std::uint64_t> before;
    std::optional<std::size_t> limit;
    std::vector<std::uint64_t> versions;
  };
  // `before` is an exclusive upper bound and `limit` caps the count, and pages run newest first.
  // For example {10, 3} gives 9, 8, 7. Nothing lies below 1, a limit of 0 gives an empty page, and
  // a `before` past the head starts at the head, 20.
  const Case cases[] = {
      {10, 3, {9, 8, 7}}, {3, std::nullopt, {2, 1}}, {std::nullopt, 2, {20, 19}},
      {1, 5, {}},         {std::nullopt, 0, {}},     {500, 1, {20}},
  };
  for (const Case& c : cases) {
    auto read = fixture.store().read_events(id, c.before, c.limit);
    ASSERT_TRUE(read);
    EXPECT_EQ(versions_of(*read), c.versions);
  }
  auto all = fixture.store().read_events(id, std::nullopt, std::nullopt);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->size(), 20u);
}

// After one event the only version accepted next is 2. A repeat (1), a gap (3) and 0 are all
// refused with VersionConflict{expected 2, found version}.
TEST(EventStore, RefusesAnAppendThatIsNotTheNextVersionAndWritesNothing) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(1);
  const std::string log = read_bytes(fixture.history(id) / "events.jsonl");
  for (std::uint64_t version : {1u, 3u, 0u}) {
    auto refused = fixture.store().append(id, rename_envelope(version, "late"), named_state(id, "late"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), RepositoryError(RepositoryError::VersionConflict{2, version}));
    EXPECT_EQ(refused.error().to_string(), "version conflict: expected 2, found " + std::to_string(version));
  }
  // The refused appends left the log byte for byte as it was, and the state still at v1.
  EXPECT_EQ(read_bytes(fixture.history(id) / "events.jsonl"), log);
  EXPECT_EQ(fixture.store().load(id)->school.name(), "v1");
}

// Every operation, delete included, gives the same NotFound text for an id the store has never
// seen.
TEST(EventStore, UnknownSchoolsAreNotFound) {
  EventStoreFixture fixture;
  const Uuid id = Uuid::random();
  EXPECT_EQ(fixture.store().load(id).error().to_string(), "school not found");
  EXPECT_EQ(fixture.store().load_at(id, 3).error().to_string(), "school not found");
  EXPECT_EQ(fixture.store().read_events(id, std::nullopt, std::nullopt).error().to_string(), "school not found");
  EXPECT_EQ(fixture.store().append(id, rename_envelope(1, "x"), named_state(id, "x")).error().to_string(),
            "school not found");
  EXPECT_EQ(fixture.store().delete_school(id).error().to_string(), "school not found");
}

// A second create over a live stream is refused, and the stream keeps its state.
TEST(EventStore, CreateNeverWritesOverAnExistingHistory) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(3);
  auto refused = fixture.store().create(id, named_state(id, "demo"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().to_string(), "school " + id.to_string() + " already exists");
  EXPECT_EQ(fixture.store().load(id)->school.name(), "v3");
  // A log with events but no head file (the head was lost) is a history too.
  std::filesystem::remove(fixture.history(id) / "head.json");
  // Events in the log are enough to refuse a create, even with the head gone.
  EXPECT_FALSE(fixture.store().create(id, named_state(id, "demo")));
  // An empty log left by a create that failed half-way is not.
  const Uuid half = Uuid::random();
  write_bytes(fixture.history(half) / "events.jsonl", "");
  // An empty log with no head does not block a create, which goes ahead over it.
  EXPECT_TRUE(fixture.store().create(half, named_state(half, "demo")));
}

// A school that exists only as its full file under schools/ is turned by the first load into a
// stream at version 0. The call record shows the lock is taken before any file is opened for
// writing.
TEST(EventStore, ASchoolPresentOnlyAsItsFullFileBecomesAStreamUnderTheLock) {
  EventStoreFixture fixture;
  const Uuid id = Uuid::random();
  std::string pretty;
  named_state(id, "Imported").serialize_pretty(pretty);
  write_bytes(fixture.school_file(id), pretty);
  fixture.fs().reset();
  auto loaded = fixture.store().load(id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->version, 0u);
  EXPECT_EQ(loaded->school.name(), "Imported");
  const auto& calls = fixture.fs().calls();
  const auto lock = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.step == Step::LockFile; });
  // If the conversion opened nothing, this is calls.end(), and the lock still compares as earlier.
  const auto first_write = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.step == Step::Open; });
  ASSERT_NE(lock, calls.end());
  EXPECT_LT(lock, first_write);
  EXPECT_TRUE(std::filesystem::exists(fixture.history(id) / "head.json"));
  // Once the stream exists, reads take no lock.
  fixture.fs().reset();
  ASSERT_TRUE(fixture.store().load(id));
  ASSERT_TRUE(fixture.store().read_events(id, std::nullopt, std::nullopt));
  for (const Call& call : fixture.fs().calls()) EXPECT_NE(call.step, Step::LockFile);
}

// Delete removes both the history folder and the school file. A stream whose school file is
// already gone is still deleted, and a second delete of it is NotFound.
TEST(EventStore, DeletesStreamsAndFullFilesInEitherForm) {
  EventStoreFixture fixture;
  const Uuid both = fixture.school_with_events(2);
  ASSERT_TRUE(fixture.store().delete_school(both));
  EXPECT_FALSE(std::filesystem::exists(fixture.history(both)));
  EXPECT_FALSE(std::filesystem::exists(fixture.school_file(both)));
  const Uuid stream_only = fixture.school_with_events(1);
  std::filesystem::remove(fixture.school_file(stream_only));
  EXPECT_TRUE(fixture.store().delete_school(stream_only));
  EXPECT_EQ(fixture.store().delete_school(stream_only).error(), RepositoryError(RepositoryError::NotFound{}));
}

TEST(EventStore, ListsSchoolsByLowerCasedNameKeepingTheFolderOrderOfEqualNames) {
  EventStoreFixture fixture;
  // "Alpha" and "alpha" compare equal once lower-cased, so their relative order shows whether the
  // sort keeps the folder order.
  for (const char* name : {"beta", "Alpha", "alpha", "Émile"}) {
    const Uuid id = Uuid::random();
    ASSERT_TRUE(fixture.store().create(id, named_state(id, name)));
  }
  // Files not ending in ".json" (a temporary leftover, a text note) must not appear in the
  // listing.
  write_bytes(fixture.root() / "schools" / "x.json.tmp", "partial");
  write_bytes(fixture.root() / "schools" / "notes.txt", "not a school");
  auto listed = fixture.store().list_streams({});
  ASSERT_TRUE(listed);
  std::vector<std::string> names;
  for (const auto& school : *listed) names.push_back(school.name);
  // The two alphas keep the order in which the folder listed their files.
  std::vector<std::string> alphas;
  // Lists the folder itself to learn the order the store saw. The names are matched with their
  // quotes so that one name is only found as the whole JSON string.
  const auto files = FileSystem::standard()->list_directory(fixture.root() / "schools");
  ASSERT_TRUE(files);
  for (const std::string& file : *files) {
    if (!file.ends_with(".json")) continue;
    const std::string content = read_bytes(fixture.root() / "schools" / file);
    for (const char* name : {"Alpha", "alpha"}) {
      if (content.find("\"" + std::string(name) + "\"") != std::string::npos) alphas.push_back(name);
    }
  }
  ASSERT_EQ(alphas.size(), 2u);
  EXPECT_EQ(names, (std::vector<std::string>{alphas[0], alphas[1], "beta", "Émile"}));

  // One unreadable ".json" school file fails the whole listing with a json error; rfind(prefix, 0)
  // == 0 is a starts-with check.
  write_bytes(fixture.root() / "schools" / "broken.json", "{\"id\": ");
  auto broken = fixture.store().list_streams({});
  ASSERT_FALSE(broken);
  EXPECT_EQ(broken.error().to_string().rfind("json: ", 0), 0u);
}

// Versions 1..3 are committed, and the head names 3.
TEST(EventStore, IgnoresAndThenTrimsWhatAnInterruptedAppendLeftInTheLog) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(3);
  const path log = fixture.history(id) / "events.jsonl";
  const std::string clean = read_bytes(log);
  // An append that wrote version 4 but never committed its head, then one
  // cut short in the middle of its line.
  const std::string above = *record_text(rename_envelope(4, "lost"), json::Layout::Compact) + "\n";
  // The cut fragment has no line feed and ends the file.
  write_bytes(log, clean + above + "{\"version\":4,\"eventId\":\"0b7f");
  // Lines above the head are ignored by reads: the load stops at v3, the pages list 3, 2, 1, and
  // load_at 10 stays at v3.
  auto loaded = fixture.store().load(id);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->version, 3u);
  EXPECT_EQ(loaded->school.name(), "v3");
  EXPECT_EQ(versions_of(*fixture.store().read_events(id, std::nullopt, std::nullopt)),
            (std::vector<std::uint64_t>{3, 2, 1}));
  EXPECT_EQ(fixture.store().load_at(id, 10)->school.name(), "v3");

  // The next append first drops everything past the head, so "lost" disappears. The clean prefix
  // stays as it was, and versions 4 and 5 follow it.
  fixture.append_renames(id, 4, 5);
  const std::string after = read_bytes(log);
  EXPECT_EQ(after.find("lost"), std::string::npos);
  EXPECT_EQ(after.rfind(clean, 0), 0u);  // lines at or below the head are untouched
  EXPECT_EQ(versions_of(*fixture.store().read_events(id, std::nullopt, std::nullopt)),
            (std::vector<std::uint64_t>{5, 4, 3, 2, 1}));
  EXPECT_EQ(fixture.store().load(id)->school.name(), "v5");
}

// What a read or write of a school with a damaged log answers: the
// failure's text, or "<succeeded>".
template <typename Result>
std::string answer_of(const Result& result) {
  // Folds success and failure into one string so a single EXPECT_EQ compares the error text. An
  // unexpected success shows up as "<succeeded>" in the message.
  return result ? "<succeeded>" : result.error().to_string();
}

// A line is flushed before its head names it, so a committed line cut short
// is damage: the school must not load, list its history or take a change as
// if the event had never been, and nothing on disk may change.
TEST(EventStore, ACommittedLineCutShortFailsEveryReadAndWriteAndChangesNothing) {
  EventStoreFixture fixture;
  struct Case {
    const char* name;
    std::uint64_t events;
    std::uint64_t head;  // the head the damaged folder names
    std::uint64_t cut;   // the version whose line is cut short
  };
  // Every case makes a new school in the same data folder. Cutting a line drops every line after
  // it too, so in the second case version 3's line is gone, yet the error names 2.
  const Case cases[] = {
      {"the head's own line", 3, 3, 3},
      {"a line below the head, the lines after it lost", 3, 3, 2},
      {"the first line", 2, 2, 1},
      {"a line at a snapshot's version", 200, 200, 200},
  };
  for (const Case& c : cases) {
    const Uuid id = fixture.school_with_events(c.events);
    const path log = fixture.history(id) / "events.jsonl";
    std::string text = read_bytes(log);
    const std::size_t line_start = text.find("{\"version\":" + std::to_string(c.cut) + ",");
    ASSERT_NE(line_start, std::string::npos) << c.name;
    // Keeps the first half of the line's characters, line feed excluded, and nothing after. For
    // example, a 100-character line starting at s leaves text up to s + 50.
    write_bytes(log, text.substr(0, line_start + (text.find('\n', line_start) - line_start) / 2));
    // files_below taken before the calls must equal it afterwards, so no refused call changed the
    // folder.
    const auto before = files_below(fixture.root());
    const std::string expected =
        "json: " + log.string() + ": the line of committed version " + std::to_string(c.cut) + " is cut short";

    EXPECT_EQ(answer_of(fixture.store().load(id)), expected) << c.name;
    // Version 1 is whole in most cases, yet load_at 1 is refused too, with the same words.
    EXPECT_EQ(answer_of(fixture.store().load_at(id, 1)), expected) << c.name;
    EXPECT_EQ(answer_of(fixture.store().read_events(id, std::nullopt, std::nullopt)), expected) << c.name;
    // The append carries the exact next version (head + 1), so the refusal comes from the damage,
    // not from a version conflict.
    EXPECT_EQ(answer_of(fixture.store().append(id, rename_envelope(c.head + 1, "after"),
                                               named_state(id, name_at(c.head + 1)))),
              expected)
        << c.name;
    // The listing still lists the school as its school file holds it.
    ASSERT_TRUE(fixture.store().list_streams({})) << c.name;
    EXPECT_EQ(files_below(fixture.root()), before) << c.name << ": the damaged school changed on disk";
  }
}

// The log's lines split into complete lines (each with its line feed).
std::vector<std::string> log_lines(const std::string& text) {
  // Each line keeps its line feed, so joining the pieces gives back the same bytes. It is applied
  // only to logs written whole by the store, which end in a line feed.
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start + 1));
    start = end + 1;
  }
  return lines;
}

// Lines lost or doubled whole, as a copy of the data folder taken while the
// program wrote (a backup, a file sync) leaves them. A lost line is never
// taken for a history without it: whatever read meets it (the log's end,
// which every read and write checks, or a replay's walk) refuses, naming the
// log and the version, and nothing changes on disk.
TEST(EventStore, ACommittedLineMissingOrRepeatedIsRefusedAndChangesNothing) {
  EventStoreFixture fixture;
  struct Case {
    const char* name;
    std::uint64_t events;
    // The damaged log from the clean one's lines (versions 1 to `events`).
    std::function<std::vector<std::string>(std::vector<std::string>)> damage;
    std::string problem;  // "{version} is {missing, repeated}"
    // Whether the log's end shows it, so that appends refuse too; else only
    // the reads that walk the lines do.
    bool at_the_end;
  };
  // In a clean log, index version - 1 holds that version's line: without(3) erases index 2, the
  // line of version 3.
  const auto without = [](std::size_t version) {
    return [version](std::vector<std::string> lines) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(version - 1));
      return lines;
    };
  };
  // at_the_end is true only where the last line or the lines before it expose the gap. An empty
  // log reports version 1 missing.
  const Case cases[] = {
      {"the head's line", 39, without(39), "39 is missing", true},
      {"the head's line at a snapshot's version", 200, without(200), "200 is missing", true},
      {"the head's line, an uncommitted line after it",
       3,
       [&](std::vector<std::string> lines) {
         // Drops 3 and puts an uncommitted 4 after 2, so the log ends 1, 2, 4 under a head of 3.
         lines = without(3)(lines);
         lines.push_back(*record_text(rename_envelope(4, name_at(4)), json::Layout::Compact) + "\n");
         return lines;
       },
       "3 is missing", true},
      {"every line", 3, [](std::vector<std::string>) { return std::vector<std::string>{}; }, "1 is missing", true},
      {"a line in the middle", 5, without(3), "3 is missing", false},
      {"the first line", 5, without(1), "1 is missing", false},
      {"a line twice",
       5,
       [](std::vector<std::string> lines) {
         // Index 1 is version 2, so the log becomes 1, 2, 2, 3, 4, 5.
         lines.insert(lines.begin() + 2, lines[1]);
         return lines;
       },
       "2 is repeated", false},
  };
  for (const Case& c : cases) {
    const Uuid id = fixture.school_with_events(c.events);
    const path log = fixture.history(id) / "events.jsonl";
    std::string damaged;
    for (const std::string& line : c.damage(log_lines(read_bytes(log)))) damaged += line;
    write_bytes(log, damaged);
    const auto before = files_below(fixture.root());
    const std::string expected = "json: " + log.string() + ": the line of committed version " + c.problem;

    EXPECT_EQ(answer_of(fixture.store().load(id)), expected) << c.name;
    // load_at 1 is refused in every case, even where the damage lies above version 1.
    EXPECT_EQ(answer_of(fixture.store().load_at(id, 1)), expected) << c.name;
    EXPECT_EQ(answer_of(fixture.store().read_events(id, std::nullopt, std::nullopt)), expected) << c.name;
    // Where the end looks whole, this test makes no claim about appends.
    if (c.at_the_end) {
      EXPECT_EQ(answer_of(fixture.store().append(id, rename_envelope(c.events + 1, "after"),
                                                 named_state(id, name_at(c.events + 1)))),
                expected)
          << c.name;
    }
    ASSERT_TRUE(fixture.store().list_streams({})) << c.name;
    EXPECT_EQ(files_below(fixture.root()), before) << c.name << ": the damaged school changed on disk";
  }
}

// A damaged line inside the log, the lines after it whole: the replay that
// meets it refuses, naming the log, the version it expected there and the
// reader's words, whether the line does not parse, is cut inside a
// character, or parses but is no event.
TEST(EventStore, ADamagedLineInsideTheLogIsRefusedNamingTheLogAndItsVersion) {
  EventStoreFixture fixture;
  // "ó" is two bytes in UTF-8, which the "cut inside a character" case relies on.
  const std::string accented = *record_text(rename_envelope(2, "Institut Ramón Llull"), json::Layout::Compact);
  const std::string half = accented.substr(0, accented.size() / 2);
  // The half line is checked to fail the JSON reader itself, and that error's text becomes the
  // expected refusal.
  const auto parsed = quorvel_common::json::parse(half);
  ASSERT_FALSE(parsed);
  std::string not_an_event = accented;
  // 13 is the length of "schoolRenamed"; the line stays valid JSON but names no known event type.
  not_an_event.replace(not_an_event.find("schoolRenamed"), 13, "schoolRenamex");
  const struct {
    const char* name;
    std::string line;     // the line of version 2
    std::string refusal;  // after "{log}: the line of committed version 2 does not read: "
  } cases[] = {
      {"cut short", half, "json: " + parsed.error().to_string()},
      {"cut inside a character", accented.substr(0, accented.find("ó") + 1), "io: stream did not contain valid UTF-8"},
      {"no event", not_an_event, "json: unknown variant `schoolRenamex`"},
      {"no envelope", "[2]", "json: "},
  };
  for (const auto& c : cases) {
    const Uuid id = fixture.school_with_events(5);
    const path log = fixture.history(id) / "events.jsonl";
    std::vector<std::string> lines = log_lines(read_bytes(log));
    // Index 1 is version 2's line; versions 3 to 5 stay whole after it.
    lines[1] = c.line + "\n";
    std::string damaged;
    for (const std::string& line : lines) damaged += line;
    write_bytes(log, damaged);
    // The refusal's first word with its space. For example "io: stream did not contain valid
    // UTF-8" gives "io: ", and the expected text becomes "io: {log}: the line of committed version
    // 2 does not read: stream did not contain valid UTF-8".
    const std::string kind = c.refusal.substr(0, c.refusal.find(' ') + 1);
    const std::string expected =
        kind + log.string() + ": the line of committed version 2 does not read: " + c.refusal.substr(kind.size());

    for (const std::string& refused : {answer_of(fixture.store().load(id)), answer_of(fixture.store().load_at(id, 3)),
                                       answer_of(fixture.store().read_events(id, std::nullopt, std::nullopt))}) {
      // A starts-with check, because the reader's words may go on after the expected part.
      EXPECT_EQ(refused.rfind(expected, 0), 0u) << c.name << ": " << refused;
    }
  }

  // A line past every committed one is named by the head it follows.
  const Uuid other = fixture.school_with_events(3);
  const path other_log = fixture.history(other) / "events.jsonl";
  // Unlike a cut fragment at the very end, which reads ignore, this broken line ends in a line
  // feed and a whole line follows it, and read_events refuses it.
  write_bytes(other_log, read_bytes(other_log) + half + "\n" +
                             *record_text(rename_envelope(4, name_at(4)), json::Layout::Compact) + "\n");
  EXPECT_EQ(answer_of(fixture.store().read_events(other, std::nullopt, std::nullopt)),
            "json: " + other_log.string() +
                ": the line after committed version 3 does not read: " + parsed.error().to_string());
}

// A history copied in out of order (its events, not yet its head) beside
// the school's file: the school file is not made version 0 over it.
TEST(EventStore, AHistoryWithEventsButNoHeadIsNeverConvertedOver) {
  // Without the head, the school's full file is not made a fresh version 0 over the events.
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(3);
  std::filesystem::remove(fixture.history(id) / "head.json");
  const auto before = files_below(fixture.root());
  const std::string expected =
      "io: " + fixture.history(id).string() + ": a history with events but no head is left as it is";

  auto loaded = fixture.store().load(id);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().to_string(), expected);
  // The version is refused before any version check, since the missing head is found first.
  auto appended = fixture.store().append(id, rename_envelope(1, "over"), named_state(id, "over"));
  ASSERT_FALSE(appended);
  EXPECT_EQ(appended.error().to_string(), expected);
  auto events = fixture.store().read_events(id, std::nullopt, std::nullopt);
  ASSERT_FALSE(events);
  EXPECT_EQ(events.error().to_string(), expected);
  // No refused call added, removed or rewrote a file.
  EXPECT_EQ(files_below(fixture.root()), before);
}

TEST(EventStore, DamagedFilesGiveClearErrorsNeverACrash) {
  EventStoreFixture fixture;
  struct Case {
    const char* name;
    std::function<void(const path& history, const path& school_file)> damage;
    const char* prefix;
    const char* detail;
  };
  // Each case gets a new school with two events. An empty detail always matches, so the two "no
  // snapshot" cases are checked by their prefix alone.
  const Case cases[] = {
      {"truncated head", [](const path& h, const path&) { write_bytes(h / "head.json", "{\n  \"version\": 2"); },
       "json: ", "line 2"},
      {"head without version",
       [](const path& h, const path&) { write_bytes(h / "head.json", "{\"last_snapshot_version\": 0}"); },
       "json: ", "missing field `version`"},
      {"head not utf-8", [](const path& h, const path&) { write_bytes(h / "head.json", "{\"version\": \xff}"); },
       "io: ", "valid UTF-8"},
      {"truncated snapshot",
       [](const path& h, const path&) {
         // Half of the compressed bytes, so the gzip reader meets the stream's end early.
         const std::string bytes = read_bytes(h / "snapshots" / "0.json.gz");
         write_bytes(h / "snapshots" / "0.json.gz", bytes.substr(0, bytes.size() / 2));
       },
       "io: ", "unexpected end of gzip stream"},
      {"snapshot of broken json",
       [](const path& h, const path&) { write_bytes(h / "snapshots" / "0.json.gz", gzip_compress("{\"id\": 1")); },
       "json: ", "line 1"},
      {"no snapshot", [](const path& h, const path&) { std::filesystem::remove(h / "snapshots" / "0.json.gz"); },
       "school not found", ""},
      {"no snapshot folder", [](const path& h, const path&) { std::filesystem::remove_all(h / "snapshots"); },
       "school not found", ""},
      {"malformed committed line",
       [](const path& h, const path&) {
         std::string log = read_bytes(h / "events.jsonl");
         log.replace(log.find("schoolRenamed"), 13, "schoolRenamex");
         write_bytes(h / "events.jsonl", log);
       },
       "json: ", "unknown variant `schoolRenamex`"},
      {"garbage line", [](const path& h, const path&) { write_bytes(h / "events.jsonl", "not json\n"); },
       "json: ", "line 1"},
  };
  for (const Case& c : cases) {
    const Uuid id = fixture.school_with_events(2);
    c.damage(fixture.history(id), fixture.school_file(id));
    auto loaded = fixture.store().load(id);
    ASSERT_FALSE(loaded) << c.name;
    const std::string text = loaded.error().to_string();
    EXPECT_EQ(text.rfind(c.prefix, 0), 0u) << c.name << ": " << text;
    EXPECT_NE(text.find(c.detail), std::string::npos) << c.name << ": " << text;
  }
  // A damaged full school file fails the conversion of a school that has no stream.
  const Uuid id = Uuid::random();
  // A school file cut inside its JSON, with no history, so the load must convert it and the
  // conversion's read fails.
  write_bytes(fixture.school_file(id), "{\"id\": \"" + id.to_string() + "\", \"name\": ");
  auto converted = fixture.store().load(id);
  ASSERT_FALSE(converted);
  EXPECT_EQ(converted.error().to_string().rfind("json: ", 0), 0u);
}

TEST(EventStore, WritesOfTwoProcessesAreSerialisedByTheLockFile) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(1);
  // Another process holding the store's lock file.
  auto held = FileSystem::standard()->lock_file(fixture.root() / "history" / ".lock");
  ASSERT_TRUE(held);
  // Runs on its own thread because it blocks until the lock is free.
  auto append = std::async(std::launch::async, [&] {
    return fixture.store().append(id, rename_envelope(2, name_at(2)), named_state(id, name_at(2)));
  });
  // Still waiting after 200 ms shows the append is held at the lock; had it ignored the lock, it
  // would be ready.
  EXPECT_EQ(append.wait_for(200ms), std::future_status::timeout);
  // Reads go on meanwhile.
  EXPECT_EQ(fixture.store().load(id)->version, 1u);
  // Dropping the held lock lets the waiting append finish.
  held->reset();
  ASSERT_TRUE(append.get());
  EXPECT_EQ(fixture.store().load(id)->version, 2u);
}

TEST(EventStore, WarnsAboutASnapshotWithBrokenReferencesAndLoadsIt) {
  EventStoreFixture fixture;
  const Uuid id = Uuid::random();
  // The subject names a department the school lacks, so validate() fails, but create() still
  // stores the snapshot.
  SchoolMemento broken = named_state(id, "Broken");
  quorvel_domain::memento::SubjectMemento subject;
  subject.id = Uuid::random();
  subject.name = "Física";
  subject.department_id = Uuid::random();  // no such department
  broken.subjects.push_back(subject);
  ASSERT_FALSE(broken.validate());
  ASSERT_TRUE(fixture.store().create(id, broken));
  ::testing::internal::CaptureStderr();
  auto loaded = fixture.store().load(id);
  const std::string warning = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->school.name(), "Broken");
  EXPECT_EQ(
      warning.rfind(
          "quorvel-persistence: school " + id.to_string() + " snapshot has 1 referential integrity issue(s): [", 0),
      0u)
      << warning;
  EXPECT_EQ(warning.back(), '\n');
  // The caller gets the same words, for a user to see.
  EXPECT_EQ(loaded->warnings, std::vector<std::string>{warning.substr(21, warning.size() - 22)});
  // A load at version 0, from the same snapshot, carries the same warning.
  auto at_zero = fixture.store().load_at(id, 0);
  ASSERT_TRUE(at_zero);
  EXPECT_EQ(at_zero->warnings, loaded->warnings);
}

TEST(EventStore, ALoadRepairsAStaleSchoolListEntryOrSaysWhyItCouldNot) {
  EventStoreFixture fixture;
  const Uuid id = fixture.school_with_events(2);
  const std::string current = read_bytes(fixture.school_file(id));
  // The school file now says v1 while the stream is at v2, a stale entry.
  write_bytes(fixture.school_file(id), read_bytes(fixture.school_file(id)).replace(current.find("v2"), 2, "v1"));

  // A repair that fails leaves the entry as it was and says why.
  fixture.fs().reset();
  ASSERT_TRUE(fixture.store().load(id));
  const std::vector<Call> calls = fixture.fs().calls();
  // The first load's Rename onto the school file is the write that repairs it.
  const auto rename = std::find_if(calls.begin(), calls.end(), [&](const Call& call) {
    return call.step == Step::Rename && path(call.file) == fixture.school_file(id);
  });
  ASSERT_NE(rename, calls.end()) << "the load wrote nothing";
  // Makes the entry stale again for the failing run.
  write_bytes(fixture.school_file(id), read_bytes(fixture.school_file(id)).replace(current.find("v2"), 2, "v1"));
  fixture.fs().reset();
  // Fails the call at the same position, which relies on the second load making the same calls in
  // the same order.
  fixture.fs().fail_call(static_cast<std::size_t>(rename - calls.begin()));
  std::vector<std::string> logged;
  auto failed_repair = [&] {
    // The sink collects log messages only while this lambda runs, and keeps just warnings of the
    // "quorvel-persistence" component.
    const quorvel_common::log::SinkGuard guard(
        [&](quorvel_common::log::Level level, std::string_view component, std::string_view message) {
          if (level == quorvel_common::log::Level::Warning && component == "quorvel-persistence")
            logged.emplace_back(message);
        });
    return fixture.store().load(id);
  }();
  fixture.fs().reset();
  // The load still succeeds with the state from the stream; only the repair of the list entry
  // failed.
  ASSERT_TRUE(failed_repair) << failed_repair.error().to_string();
  EXPECT_EQ(failed_repair->school.name(), name_at(2));
  ASSERT_EQ(failed_repair->warnings.size(), 1u);
  EXPECT_EQ(failed_repair->warnings[0].rfind("the school list could not be brought up to date: io: ", 0), 0u)
      << failed_repair->warnings[0];
  // Nobody else reads it: it is logged.
  EXPECT_EQ(logged, failed_repair->warnings);
  // The entry was left as it was, still stale.
  EXPECT_NE(read_bytes(fixture.school_file(id)), current);

  // The next load repairs it, and a load of a fresh entry writes nothing.
  auto repaired = fixture.store().load(id);
  ASSERT_TRUE(repaired);
  EXPECT_TRUE(repaired->warnings.empty());
  EXPECT_EQ(read_bytes(fixture.school_file(id)), current);
  fixture.fs().reset();
  ASSERT_TRUE(fixture.store().load(id));
  // A load whose entry is already current renames nothing.
  for (const Call& call : fixture.fs().calls()) EXPECT_NE(call.step, Step::Rename) << call.file;
}

}  // namespace

// One entry the listing cannot repair hides no other school, and a history
// that holds events is never taken for the leftover of a cut create.
TEST(EventStore, TheListingRepairsEachEntryOnItsOwnAndKeepsAHistoryWithEvents) {
  EventStoreFixture fixture;
  const Uuid kept = Uuid::random();
  // A normal school that must still be listed.
  ASSERT_TRUE(fixture.store().create(kept, named_state(kept, "Kept")));
  // Events but no head: a copied data folder still arriving, say.
  const Uuid arriving = fixture.school_with_events(2);
  // Unlike the empty log a cut create leaves, these events must not be removed by the listing.
  std::filesystem::remove(fixture.history(arriving) / "head.json");
  std::filesystem::remove(fixture.school_file(arriving));
  const std::string arriving_log = read_bytes(fixture.history(arriving) / "events.jsonl");
  ASSERT_FALSE(arriving_log.empty());
  // A committed stream whose school file is gone and whose snapshots are
  // damaged: its school file cannot be rebuilt.
  const Uuid damaged = fixture.school_with_events(1);
  std::filesystem::remove(fixture.school_file(damaged));
  // Overwrites every snapshot, so neither the school file nor the state can be rebuilt from them.
  for (const std::string& name : snapshot_names(fixture.history(damaged))) {
    write_bytes(fixture.history(damaged) / "snapshots" / name, "not a snapshot");
  }

  std::vector<std::string> logged;
  auto listed = [&] {
    const quorvel_common::log::SinkGuard guard(
        [&](quorvel_common::log::Level, std::string_view, std::string_view message) { logged.emplace_back(message); });
    return fixture.store().list_streams({});
  }();
  ASSERT_TRUE(listed) << listed.error().to_string();
  // Only "Kept" is listed; the school that cannot be repaired fails the listing for no one else.
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_EQ(listed->front().name, "Kept");
  EXPECT_EQ(read_bytes(fixture.history(arriving) / "events.jsonl"), arriving_log);
  // Two messages are logged, and one of them names the school that could not be repaired.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_TRUE(std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
    return line.starts_with("could not repair " + damaged.to_string() + ": ");
  }));
}
