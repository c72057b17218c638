#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/event_store/event_envelope.hpp"
#include "application/roster/roster_result_summary.hpp"
#include "common/json/fields.hpp"
#include "common/time.hpp"
#include "common/uuid.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::history {

namespace json = quorvel_common::json;
using quorvel_application::event_store::EventEnvelope;
using quorvel_application::roster::RosterResultSummary;
using quorvel_common::DateTime;
using quorvel_common::Uuid;

// What kind of change a history row shows; the interface words the
// sentence from it.
enum class HistoryChangeKind : std::uint8_t {
  Created,
  Renamed,
  Removed,
  ValueSet,
  Assigned,
  Unassigned,
  Pinned,
  Unpinned,
  Reordered,
  Bulk,
  Restored,
  Other,
};
inline constexpr std::array<std::string_view, 12> kHistoryChangeKindNames = {
    "created", "renamed",  "removed",   "valueSet", "assigned", "unassigned",
    "pinned",  "unpinned", "reordered", "bulk",     "restored", "other"};

// An entity as the user sees it: its type key ("subject", "timeSlot", ...)
// and its display label.
struct EntityRef {
  std::string entity_type;
  std::string label;

  static EntityRef of(std::string entity_type, std::string label) { return {std::move(entity_type), std::move(label)}; }

  static constexpr std::string_view kRecordName = "EntityRef";
  static void fields(auto& self, auto& f) {
    f.required("entityType", self.entity_type);
    f.required("label", self.label);
  }
  bool operator==(const EntityRef&) const = default;
};

namespace history_value {

// A name, a code, "true"/"false", or "—" for none.
struct Text {
  std::string value;
  static constexpr std::string_view kTag = "text";
  static constexpr std::string_view kRecordName = "Text";
  static void fields(auto& self, auto& f) { f.required("value", self.value); }
  bool operator==(const Text&) const = default;
};
struct Number {
  std::int32_t value = 0;
  static constexpr std::string_view kTag = "number";
  static constexpr std::string_view kRecordName = "Number";
  static void fields(auto& self, auto& f) { f.required("value", self.value); }
  bool operator==(const Number&) const = default;
};
// "#rrggbb".
struct Color {
  std::string value;
  static constexpr std::string_view kTag = "color";
  static constexpr std::string_view kRecordName = "Color";
  static void fields(auto& self, auto& f) { f.required("value", self.value); }
  bool operator==(const Color&) const = default;
};
// "soft", "strong", "blocked", or "none".
struct Level {
  std::string value;
  static constexpr std::string_view kTag = "level";
  static constexpr std::string_view kRecordName = "Level";
  static void fields(auto& self, auto& f) { f.required("value", self.value); }
  bool operator==(const Level&) const = default;
};
// Another entity's label and type key; the key is spelled "entity_type"
// here, as the interface has always read it.
struct Label {
  std::string value;
  std::string entity_type;
  static constexpr std::string_view kTag = "label";
  static constexpr std::string_view kRecordName = "Label";
  static void fields(auto& self, auto& f) {
    f.required("value", self.value);
    f.required("entity_type", self.entity_type);
  }
  bool operator==(const Label&) const = default;
};
// A block pattern; fixed blocks have exactly one gap fewer than blocks.
struct Pattern {
  bool spread = false;
  std::vector<std::uint8_t> blocks;
  std::vector<std::uint8_t> gaps;
  static constexpr std::string_view kTag = "pattern";
  static constexpr std::string_view kRecordName = "Pattern";
  static void fields(auto& self, auto& f) {
    f.required("spread", self.spread);
    f.required("blocks", self.blocks);
    f.required("gaps", self.gaps);
  }
  bool operator==(const Pattern&) const = default;
};

}  // namespace history_value

// A value before or after a change, tagged by "kind".
struct HistoryValue : json::TaggedUnion<history_value::Text, history_value::Number, history_value::Color,
                                        history_value::Level, history_value::Label, history_value::Pattern> {
  using TaggedUnion::TaggedUnion;
  using Text = history_value::Text;
  using Number = history_value::Number;
  using Color = history_value::Color;
  using Level = history_value::Level;
  using Label = history_value::Label;
  using Pattern = history_value::Pattern;
  static constexpr json::UnionSpelling kSpelling{.tag_key = "kind", .union_name = "HistoryValue"};
  bool operator==(const HistoryValue&) const = default;
};

// One event described without words: the entity it concerned, the field
// that changed, the values before and after, the other entities involved
// (in a meaningful order) and a count.
struct Described {
  EntityRef entity;
  std::optional<std::string> field;
  std::optional<HistoryValue> before;
  std::optional<HistoryValue> after;
  std::vector<EntityRef> related;
  std::optional<std::int32_t> count;
  HistoryChangeKind kind = HistoryChangeKind::Other;

  // Kind "valueSet" with that field and the value after, nothing else.
  static Described value(EntityRef entity, std::string field, HistoryValue after) {
    return {std::move(entity), std::move(field),           std::nullopt, std::move(after), {},
            std::nullopt,      HistoryChangeKind::ValueSet};
  }
  Described with_before(std::optional<HistoryValue> value) && {
    before = std::move(value);
    return std::move(*this);
  }
  Described with_related(std::vector<EntityRef> entities) && {
    related = std::move(entities);
    return std::move(*this);
  }

  bool operator==(const Described&) const = default;
};

// One row of the history page: the envelope's data, the description of its
// event against the school just before it, the summary of a solve made
// for the version it produced (when there is one), and the event itself.
struct HistoryEntryDto {
  std::uint64_t version = 0;
  Uuid event_id;
  DateTime at;  // the event log's own text form
  std::string actor;
  HistoryChangeKind kind = HistoryChangeKind::Other;
  EntityRef entity;
  std::optional<std::string> field;
  std::optional<HistoryValue> before;
  std::optional<HistoryValue> after;
  std::vector<EntityRef> related;
  std::optional<std::int32_t> count;
  std::optional<RosterResultSummary> roster;
  std::string type;
  nlohmann::json detail;

  // The row of an envelope, its event described against `school`, the
  // state just before it; no roster summary.
  static HistoryEntryDto describe(const EventEnvelope& envelope, const quorvel_domain::school::School& school);

  static constexpr std::string_view kRecordName = "HistoryEntryDto";
  static void fields(auto& self, auto& f) {
    f.required("version", self.version);
    f.required("eventId", self.event_id);
    f.required("at", self.at, json::space_separated);
    f.required("actor", self.actor);
    f.required("kind", self.kind);
    f.required("entity", self.entity);
    f.required("field", self.field, json::omitted_when_empty);
    f.required("before", self.before, json::omitted_when_empty);
    f.required("after", self.after, json::omitted_when_empty);
    f.required("related", self.related, json::omitted_when_empty);
    f.required("count", self.count, json::omitted_when_empty);
    f.required("roster", self.roster, json::omitted_when_empty);
    f.required("type", self.type);
    f.required("detail", self.detail);
  }
  bool operator==(const HistoryEntryDto&) const = default;
};

void write_json(json::Writer& out, HistoryChangeKind kind);
nlohmann::json to_json_value(HistoryChangeKind kind);
QUORVEL_DECLARE_RECORD_WRITERS(EntityRef)
QUORVEL_DECLARE_RECORD_WRITERS(HistoryValue)
// Absent optional keys and an empty "related" are left out.
QUORVEL_DECLARE_RECORD_WRITERS(HistoryEntryDto)

}  // namespace quorvel_application::history
