#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "common/json/read.hpp"
#include "common/json/writer.hpp"

namespace quorvel_domain::school {

namespace json = quorvel_common::json;

// Days are ordered Monday first; the position is the day index 0-6 used by
// the optimizer and by repairs.
enum class DayOfWeek : std::uint8_t { Monday, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };
inline constexpr std::array<std::string_view, 7> kDayOfWeekNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                                    "Friday", "Saturday", "Sunday"};
inline constexpr std::array<DayOfWeek, 7> kAllDays = {DayOfWeek::Monday,   DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                                                      DayOfWeek::Thursday, DayOfWeek::Friday,  DayOfWeek::Saturday,
                                                      DayOfWeek::Sunday};

// Only class slots carry lessons; on-call duty may also fall in breaks.
enum class SlotKind : std::uint8_t { Class, Break };
inline constexpr std::array<std::string_view, 2> kSlotKindNames = {"Class", "Break"};

enum class TeacherSlotAvoidanceLevel : std::uint8_t { Soft, Strong, Blocked };
inline constexpr std::array<std::string_view, 3> kAvoidanceLevelNames = {"Soft", "Strong", "Blocked"};

// Together: every participant shares one placement per hour.
enum class ComplementaryScheduling : std::uint8_t { Independent, Together };
inline constexpr std::array<std::string_view, 2> kSchedulingNames = {"independent", "together"};

constexpr std::size_t index_of(DayOfWeek day) { return static_cast<std::size_t>(day); }
inline std::string_view to_string(DayOfWeek v) { return kDayOfWeekNames[static_cast<std::size_t>(v)]; }
inline std::string_view to_string(SlotKind v) { return kSlotKindNames[static_cast<std::size_t>(v)]; }
inline std::string_view to_string(TeacherSlotAvoidanceLevel v) {
  return kAvoidanceLevelNames[static_cast<std::size_t>(v)];
}
inline std::string_view to_string(ComplementaryScheduling v) { return kSchedulingNames[static_cast<std::size_t>(v)]; }

// JSON: the name as a string. Reading takes the exact name or {"Name": null};
// buffered reading also takes the variant index.
void write_json(json::Writer& out, DayOfWeek value);
void write_json(json::Writer& out, SlotKind value);
void write_json(json::Writer& out, TeacherSlotAvoidanceLevel value);
void write_json(json::Writer& out, ComplementaryScheduling value);
nlohmann::json to_json_value(DayOfWeek value);
nlohmann::json to_json_value(SlotKind value);
nlohmann::json to_json_value(TeacherSlotAvoidanceLevel value);
nlohmann::json to_json_value(ComplementaryScheduling value);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, DayOfWeek& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, SlotKind& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, TeacherSlotAvoidanceLevel& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, ComplementaryScheduling& out);

}  // namespace quorvel_domain::school
