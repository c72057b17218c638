#include "application/roster/roster_repair.hpp"

#include <array>
#include <concepts>
#include <string_view>

#include "application/rostering/record_json.hpp"

namespace quorvel_application::roster {

namespace record_json = rostering::record_json;

namespace {

using record_json::Presence;
constexpr Presence kRequired = Presence::Required;
// Identifiers: absent on older repairs.
constexpr Presence kOptional = Presence::Defaulted;

constexpr std::array<std::string_view, 9> kTags = {
    "unblockTeacherSlot", "raiseWeeklyCap", "easeDailyMinimum", "dropSessions", "addOnCallCover",
    "completeActivity",   "addRooms",       "addRoomCapacity",  "unpinSlot"};
constexpr std::array<std::string_view, 9> kVariantNames = {
    "struct variant RosterRepair::UnblockTeacherSlot", "struct variant RosterRepair::RaiseWeeklyCap",
    "struct variant RosterRepair::EaseDailyMinimum",   "struct variant RosterRepair::DropSessions",
    "struct variant RosterRepair::AddOnCallCover",     "struct variant RosterRepair::CompleteActivity",
    "struct variant RosterRepair::AddRooms",           "struct variant RosterRepair::AddRoomCapacity",
    "struct variant RosterRepair::UnpinSlot"};
constexpr record_json::TagSpelling kRepairUnion{"kind", kTags, "internally tagged enum RosterRepair", kVariantNames};

}  // namespace

// The keys of each variant, in declaration order. Texts, days and amounts
// are required; identifiers are not, since older repairs lack them.
namespace repair {

using record_json::RecordOf;

template <RecordOf<RosterRepair::UnblockTeacherSlot> R>
void fields(R& r, auto&& visit) {
  visit("teacher", r.teacher, kRequired);
  visit("day", r.day, kRequired);
  visit("start", r.start, kRequired);
  visit("teacherId", r.teacher_id, kOptional);
}

template <RecordOf<RosterRepair::RaiseWeeklyCap> R>
void fields(R& r, auto&& visit) {
  visit("teacher", r.teacher, kRequired);
  visit("extra", r.extra, kRequired);
}

template <RecordOf<RosterRepair::EaseDailyMinimum> R>
void fields(R& r, auto&& visit) {
  visit("teacher", r.teacher, kRequired);
  visit("day", r.day, kRequired);
  visit("shortfall", r.shortfall, kRequired);
}

template <RecordOf<RosterRepair::DropSessions> R>
void fields(R& r, auto&& visit) {
  visit("item", r.item, kRequired);
  visit("count", r.count, kRequired);
  visit("classGroupId", r.class_group_id, kOptional);
  visit("subjectId", r.subject_id, kOptional);
  visit("electiveBlockId", r.elective_block_id, kOptional);
}

template <RecordOf<RosterRepair::AddOnCallCover> R>
void fields(R& r, auto&& visit) {
  visit("day", r.day, kRequired);
  visit("start", r.start, kRequired);
  visit("missing", r.missing, kRequired);
}

template <RecordOf<RosterRepair::CompleteActivity> R>
void fields(R& r, auto&& visit) {
  visit("activity", r.activity, kRequired);
  visit("missing", r.missing, kRequired);
  visit("activityId", r.activity_id, kOptional);
}

template <RecordOf<RosterRepair::AddRooms> R>
void fields(R& r, auto&& visit) {
  visit("day", r.day, kRequired);
  visit("start", r.start, kRequired);
  visit("missing", r.missing, kRequired);
}

template <RecordOf<RosterRepair::AddRoomCapacity> R>
void fields(R& r, auto&& visit) {
  visit("room", r.room, kRequired);
  visit("missing", r.missing, kRequired);
  visit("roomId", r.room_id, kOptional);
}

template <RecordOf<RosterRepair::UnpinSlot> R>
void fields(R& r, auto&& visit) {
  visit("label", r.label, kRequired);
  visit("day", r.day, kRequired);
  visit("start", r.start, kRequired);
  visit("classGroupId", r.class_group_id, kOptional);
  visit("subjectId", r.subject_id, kOptional);
  visit("electiveBlockId", r.elective_block_id, kOptional);
}

}  // namespace repair

void write_json(json::Writer& out, const RosterRepair& repair) {
  record_json::write_tagged(out, kRepairUnion, repair.variant);
}

nlohmann::json to_json_value(const RosterRepair& repair) { return record_json::value_form(repair); }

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterRepair& out) {
  return record_json::read_tagged(node, ctx, kRepairUnion, out.variant);
}

}  // namespace quorvel_application::roster
