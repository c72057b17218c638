#include "application/roster/roster_edit_event.hpp"

#include <array>
#include <string_view>

#include "application/rostering/record_json.hpp"

namespace quorvel_application::roster {

namespace record_json = rostering::record_json;

namespace {

// Every field of the edit records is required.
constexpr record_json::Presence kRequired = record_json::Presence::Required;

constexpr std::array<std::string_view, 2> kKeyTags = {"assignment", "electiveSubject"};
constexpr std::array<std::string_view, 2> kKeyVariantNames = {"struct variant RosterSessionKey::Assignment",
                                                               "struct variant RosterSessionKey::ElectiveSubject"};
constexpr record_json::TagSpelling kKeyUnion{"kind", kKeyTags, "internally tagged enum RosterSessionKey",
                                             kKeyVariantNames};

constexpr std::array<std::string_view, 6> kEventTags = {"roomsSwapped",     "roomChanged",           "onCallAssigned",
                                                        "onCallUnassigned", "complementaryAssigned", "complementaryUnassigned"};
constexpr std::array<std::string_view, 6> kEventVariantNames = {
    "struct variant RosterEditEvent::RoomsSwapped",          "struct variant RosterEditEvent::RoomChanged",
    "struct variant RosterEditEvent::OnCallAssigned",        "struct variant RosterEditEvent::OnCallUnassigned",
    "struct variant RosterEditEvent::ComplementaryAssigned", "struct variant RosterEditEvent::ComplementaryUnassigned"};
constexpr record_json::TagSpelling kEventUnion{"type", kEventTags, "internally tagged enum RosterEditEvent",
                                               kEventVariantNames};

}  // namespace

using record_json::RecordOf;

namespace session_key {

template <RecordOf<Assignment> R>
void fields(R& r, auto&& visit) {
  visit("classGroupId", r.class_group_id, kRequired);
  visit("subjectId", r.subject_id, kRequired);
  visit("dayOfWeek", r.day_of_week, kRequired);
  visit("start", r.start, kRequired);
}

template <RecordOf<ElectiveSubject> R>
void fields(R& r, auto&& visit) {
  visit("blockId", r.block_id, kRequired);
  visit("subjectId", r.subject_id, kRequired);
  visit("dayOfWeek", r.day_of_week, kRequired);
  visit("start", r.start, kRequired);
}

}  // namespace session_key

namespace edit_event {

template <RecordOf<RoomsSwapped> R>
void fields(R& r, auto&& visit) {
  visit("a", r.a, kRequired);
  visit("b", r.b, kRequired);
}

template <RecordOf<RoomChanged> R>
void fields(R& r, auto&& visit) {
  visit("session", r.session, kRequired);
  visit("roomId", r.room_id, kRequired);
}

template <RecordOf<OnCallAssigned> R>
void fields(R& r, auto&& visit) {
  visit("slot", r.slot, kRequired);
  visit("teacherId", r.teacher_id, kRequired);
}

template <RecordOf<OnCallUnassigned> R>
void fields(R& r, auto&& visit) {
  visit("dayOfWeek", r.day_of_week, kRequired);
  visit("start", r.start, kRequired);
  visit("teacherId", r.teacher_id, kRequired);
}

template <RecordOf<ComplementaryAssigned> R>
void fields(R& r, auto&& visit) {
  visit("slot", r.slot, kRequired);
  visit("teacherId", r.teacher_id, kRequired);
  visit("activityId", r.activity_id, kRequired);
}

template <RecordOf<ComplementaryUnassigned> R>
void fields(R& r, auto&& visit) {
  visit("dayOfWeek", r.day_of_week, kRequired);
  visit("start", r.start, kRequired);
  visit("teacherId", r.teacher_id, kRequired);
  visit("activityId", r.activity_id, kRequired);
}

}  // namespace edit_event

void write_json(json::Writer& out, const RosterSessionKey& key) {
  record_json::write_tagged(out, kKeyUnion, key.variant);
}
void write_json(json::Writer& out, const RosterEditEvent& event) {
  record_json::write_tagged(out, kEventUnion, event.variant);
}

nlohmann::json to_json_value(const RosterSessionKey& key) { return record_json::value_form(key); }
nlohmann::json to_json_value(const RosterEditEvent& event) { return record_json::value_form(event); }

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterSessionKey& out) {
  return record_json::read_tagged(node, ctx, kKeyUnion, out.variant);
}
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterEditEvent& out) {
  return record_json::read_tagged(node, ctx, kEventUnion, out.variant);
}

}  // namespace quorvel_application::roster
