/*
 * Defines the JSON conversions declared in the header. The status enum is written as its name
 * string, each roster record goes through the shared record macros, and a whole roster becomes
 * pretty-printed file text or is read back from it.
 */
#include "application/roster/roster_solution.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::roster {

// to_string indexes kRosterCalculationStatusNames by the enumerator's value, so Infeasible (value
// 2) writes "Infeasible". The status must be one of the five enumerators.
void write_json(json::Writer& out, RosterCalculationStatus status) { out.string(to_string(status)); }
nlohmann::json to_json_value(RosterCalculationStatus status) { return std::string(to_string(status)); }
json::Status read_value(const json::Value& node, const json::ReadContext& ctx, RosterCalculationStatus& out) {
  // Reading is given the same name table that writing uses.
  return json::read_enum(node, ctx, out, kRosterCalculationStatusNames, "enum RosterCalculationStatus");
}

QUORVEL_DEFINE_RECORD_JSON(RosterSolutionMetadata)
QUORVEL_DEFINE_RECORD_JSON(RosteredAssignment)
QUORVEL_DEFINE_RECORD_JSON(RosteredElectiveSubjectSession)
QUORVEL_DEFINE_RECORD_JSON(RosteredElectiveSession)
QUORVEL_DEFINE_RECORD_JSON(RosteredOnCallSession)
QUORVEL_DEFINE_RECORD_JSON(RosteredComplementarySession)
QUORVEL_DEFINE_RECORD_JSON(RosterSolution)

quorvel_common::Result<std::string, json::Error> write_roster_file(const RosterSolution& roster) {
  // Only the metadata figures are checked, and this happens before any text is produced. On
  // failure the error is returned and no text is produced.
  QUORVEL_TRY(json::require_finite_figures(roster.metadata));
  return json::write_text(roster, json::Layout::Pretty);
}

json::ReadResult<RosterSolution> read_roster_file(std::string_view text) {
  return json::read_document<RosterSolution>(text);
}

}  // namespace quorvel_application::roster
