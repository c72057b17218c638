#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "application/roster/roster_repair.hpp"
#include "application/rostering/rostering_slot.hpp"
#include "common/json/read.hpp"
#include "common/json/writer.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::roster {

using quorvel_application::rostering::RosteringSlot;

enum class RosterCalculationStatus : std::uint8_t { Optimal, Feasible, Infeasible, Unknown, Incomplete };
inline constexpr std::array<std::string_view, 5> kRosterCalculationStatusNames = {
    "Optimal", "Feasible", "Infeasible", "Unknown", "Incomplete"};
inline std::string_view to_string(RosterCalculationStatus status) {
  return kRosterCalculationStatusNames[static_cast<std::size_t>(status)];
}

// The figures of the run that produced a roster. Every stored roster has
// finite figures; the roster file writer refuses any other.
struct RosterSolutionMetadata {
  RosterCalculationStatus status = RosterCalculationStatus::Unknown;
  double objective_value = 0.0;
  double best_objective_bound = 0.0;
  double elapsed_secs = 0.0;
  double ideal_objective = 0.0;
  double worst_objective = 0.0;
  bool operator==(const RosterSolutionMetadata&) const = default;
};

// One placed lesson of a class group's subject requirement.
struct RosteredAssignment {
  Uuid class_group_id;
  Uuid subject_id;
  Uuid teacher_id;
  std::optional<Uuid> co_teacher_id;
  Uuid room_id;
  RosteringSlot slot;
  bool operator==(const RosteredAssignment&) const = default;
};

struct RosteredElectiveSubjectSession {
  Uuid subject_id;
  Uuid teacher_id;
  std::optional<Uuid> co_teacher_id;
  Uuid room_id;
  bool operator==(const RosteredElectiveSubjectSession&) const = default;
};

// One slot in which an elective block meets, all its subjects in parallel.
struct RosteredElectiveSession {
  Uuid block_id;
  RosteringSlot slot;
  std::vector<Uuid> participating_class_group_ids;
  std::vector<RosteredElectiveSubjectSession> subject_sessions;
  bool operator==(const RosteredElectiveSession&) const = default;
};

struct RosteredOnCallSession {
  RosteringSlot slot;
  std::vector<Uuid> teacher_ids;
  bool operator==(const RosteredOnCallSession&) const = default;
};

struct RosteredComplementarySession {
  Uuid activity_id;
  RosteringSlot slot;
  std::vector<Uuid> teacher_ids;
  bool operator==(const RosteredComplementarySession&) const = default;
};

// A generated weekly timetable. The lists keep the order in which the
// optimizer produced them; nothing sorts them.
struct RosterSolution {
  RosterSolutionMetadata metadata;
  // The school version the roster was computed against; set before saving.
  std::optional<std::uint64_t> version;
  std::vector<RosteredAssignment> assignments;
  std::vector<RosterRepair> repairs;
  std::vector<RosteredElectiveSession> elective_sessions;
  std::vector<RosteredOnCallSession> on_call_sessions;
  std::vector<RosteredComplementarySession> complementary_sessions;
  bool operator==(const RosterSolution&) const = default;
};

// JSON: every key in declaration order (camelCase), absent optionals as null,
// figures in the shortest round-trip form; a non-finite figure is written as
// null here, which no reader accepts back (see write_roster_file).
void write_json(json::Writer& out, RosterCalculationStatus status);
void write_json(json::Writer& out, const RosterSolutionMetadata& metadata);
void write_json(json::Writer& out, const RosteredAssignment& assignment);
void write_json(json::Writer& out, const RosteredElectiveSubjectSession& session);
void write_json(json::Writer& out, const RosteredElectiveSession& session);
void write_json(json::Writer& out, const RosteredOnCallSession& session);
void write_json(json::Writer& out, const RosteredComplementarySession& session);
void write_json(json::Writer& out, const RosterSolution& roster);

nlohmann::json to_json_value(RosterCalculationStatus status);
nlohmann::json to_json_value(const RosterSolutionMetadata& metadata);
nlohmann::json to_json_value(const RosterSolution& roster);

json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterCalculationStatus& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterSolutionMetadata& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredAssignment& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredElectiveSubjectSession& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredElectiveSession& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredOnCallSession& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosteredComplementarySession& out);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterSolution& out);

// The bytes of a roster file (saved roster, version and genesis files):
// indented, no final line feed. Refuses a roster with a non-finite figure,
// because the file could not be read back.
quorvel_common::Result<std::string, json::Error> write_roster_file(const RosterSolution& roster);
// Reads a roster file: exactly one JSON document.
json::ReadResult<RosterSolution> read_roster_file(std::string_view text);

}  // namespace quorvel_application::roster
