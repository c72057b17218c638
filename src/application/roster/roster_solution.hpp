#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "application/roster/roster_repair.hpp"
#include "application/rostering/rostering_slot.hpp"
#include "common/json/fields.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"

namespace quorvel_application::roster {

using quorvel_application::rostering::RosteringSlot;

enum class RosterCalculationStatus : std::uint8_t { Optimal, Feasible, Infeasible, Unknown, Incomplete };
inline constexpr std::array<std::string_view, 5> kRosterCalculationStatusNames = {"Optimal", "Feasible", "Infeasible",
                                                                                  "Unknown", "Incomplete"};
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

  static constexpr std::string_view kRecordName = "RosterSolutionMetadata";
  static void fields(auto& self, auto& f) {
    f.required("status", self.status);
    f.required("objectiveValue", self.objective_value);
    f.required("bestObjectiveBound", self.best_objective_bound);
    f.required("elapsedSecs", self.elapsed_secs);
    f.defaulted("idealObjective", self.ideal_objective);
    f.defaulted("worstObjective", self.worst_objective);
  }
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

  static constexpr std::string_view kRecordName = "RosteredAssignment";
  static void fields(auto& self, auto& f) {
    f.required("classGroupId", self.class_group_id);
    f.required("subjectId", self.subject_id);
    f.required("teacherId", self.teacher_id);
    f.defaulted("coTeacherId", self.co_teacher_id);
    f.required("roomId", self.room_id);
    f.required("slot", self.slot);
  }
  bool operator==(const RosteredAssignment&) const = default;
};

struct RosteredElectiveSubjectSession {
  Uuid subject_id;
  Uuid teacher_id;
  std::optional<Uuid> co_teacher_id;
  Uuid room_id;

  static constexpr std::string_view kRecordName = "RosteredElectiveSubjectSession";
  static void fields(auto& self, auto& f) {
    f.required("subjectId", self.subject_id);
    f.required("teacherId", self.teacher_id);
    f.defaulted("coTeacherId", self.co_teacher_id);
    f.required("roomId", self.room_id);
  }
  bool operator==(const RosteredElectiveSubjectSession&) const = default;
};

// One slot in which an elective block meets, all its subjects in parallel.
struct RosteredElectiveSession {
  Uuid block_id;
  RosteringSlot slot;
  std::vector<Uuid> participating_class_group_ids;
  std::vector<RosteredElectiveSubjectSession> subject_sessions;

  static constexpr std::string_view kRecordName = "RosteredElectiveSession";
  static void fields(auto& self, auto& f) {
    f.required("blockId", self.block_id);
    f.required("slot", self.slot);
    f.required("participatingClassGroupIds", self.participating_class_group_ids);
    f.required("subjectSessions", self.subject_sessions);
  }
  bool operator==(const RosteredElectiveSession&) const = default;
};

struct RosteredOnCallSession {
  RosteringSlot slot;
  std::vector<Uuid> teacher_ids;

  static constexpr std::string_view kRecordName = "RosteredOnCallSession";
  static void fields(auto& self, auto& f) {
    f.required("slot", self.slot);
    f.required("teacherIds", self.teacher_ids);
  }
  bool operator==(const RosteredOnCallSession&) const = default;
};

struct RosteredComplementarySession {
  Uuid activity_id;
  RosteringSlot slot;
  std::vector<Uuid> teacher_ids;

  static constexpr std::string_view kRecordName = "RosteredComplementarySession";
  static void fields(auto& self, auto& f) {
    f.required("activityId", self.activity_id);
    f.required("slot", self.slot);
    f.required("teacherIds", self.teacher_ids);
  }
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

  static constexpr std::string_view kRecordName = "RosterSolution";
  static void fields(auto& self, auto& f) {
    f.required("metadata", self.metadata);
    f.defaulted("version", self.version);
    f.required("assignments", self.assignments);
    f.defaulted("repairs", self.repairs);
    f.defaulted("electiveSessions", self.elective_sessions);
    f.defaulted("onCallSessions", self.on_call_sessions);
    f.defaulted("complementarySessions", self.complementary_sessions);
  }
  bool operator==(const RosterSolution&) const = default;
};

// JSON: every key in declaration order (camelCase), absent optionals as null,
// figures in the shortest round-trip form; a non-finite figure is written as
// null here, which no reader accepts back (see write_roster_file).
void write_json(json::Writer& out, RosterCalculationStatus status);
nlohmann::json to_json_value(RosterCalculationStatus status);
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterCalculationStatus& out);
QUORVEL_DECLARE_RECORD_JSON(RosterSolutionMetadata)
QUORVEL_DECLARE_RECORD_JSON(RosteredAssignment)
QUORVEL_DECLARE_RECORD_JSON(RosteredElectiveSubjectSession)
QUORVEL_DECLARE_RECORD_JSON(RosteredElectiveSession)
QUORVEL_DECLARE_RECORD_JSON(RosteredOnCallSession)
QUORVEL_DECLARE_RECORD_JSON(RosteredComplementarySession)
QUORVEL_DECLARE_RECORD_JSON(RosterSolution)

// The bytes of a roster file (saved roster, version and genesis files):
// indented, no final line feed. Refuses a roster with a non-finite figure,
// because the file could not be read back.
quorvel_common::Result<std::string, json::Error> write_roster_file(const RosterSolution& roster);
// Reads a roster file: exactly one JSON document.
json::ReadResult<RosterSolution> read_roster_file(std::string_view text);

}  // namespace quorvel_application::roster
