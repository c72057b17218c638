#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "application/exporter/export_labels.hpp"
#include "application/exporter/schedule_set.hpp"
#include "application/roster/roster_solution.hpp"
#include "common/time.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::schedule_export {

using exporter::DayColumn;
using exporter::DocumentKind;
using exporter::ScheduleCell;
using exporter::ScheduleDocument;
using quorvel_application::roster::RosterSolution;
using quorvel_application::rostering::RosteringSlot;
using quorvel_common::TimeOfDay;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::School;

// The rows and day columns every document of one set shares, and where a
// slot's cells go. A row is one exact (start, end) range; two ranges that
// overlap but differ are two rows.
class Grid {
 public:
  // Row by row, day column by day column: the cells of each slot.
  using Matrix = std::vector<std::vector<std::vector<ScheduleCell>>>;

  // Rows from every bell-schedule range (a break row when every slot of that
  // exact range is a break) and every roster session's range (a class row
  // unless the bell schedule says otherwise); columns for every weekday that
  // has a slot or a session, Monday first, labelled from `labels`.
  static Grid build(const School& school, const RosterSolution& roster, const exporter::ExportLabels& labels);

  Matrix empty_matrix() const;
  // Appends the cell at the slot's row and day; a slot without either (never
  // the case for a grid built from the same roster) drops it.
  void place(Matrix& matrix, const RosteringSlot& slot, ScheduleCell cell) const;

  // The document of the matrix's rows from its first used row to its last,
  // or none when no slot holds a cell. Rows between stay even when empty.
  std::optional<ScheduleDocument> finish_document(DocumentKind kind, std::string heading, std::string school_name,
                                                  std::string name, Matrix matrix,
                                                  const std::string& break_label) const;

  const std::vector<DayColumn>& days() const { return days_; }

 private:
  struct Row {
    TimeOfDay start;
    TimeOfDay end;
    bool is_break;
  };
  std::vector<Row> rows_;
  std::vector<DayColumn> days_;
  std::map<std::pair<TimeOfDay, TimeOfDay>, std::size_t> row_of_range_;
  std::map<DayOfWeek, std::size_t> column_of_day_;
};

}  // namespace quorvel_application::schedule_export
