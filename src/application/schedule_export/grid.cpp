/*
 * Lays a roster out as a table. Rows are the distinct start–end ranges found in the school's bell
 * schedule and in the roster's sessions; columns are the weekdays either one uses, both in
 * ascending order. Grid::build fixes rows and columns once, empty_matrix gives a matrix of that
 * shape and place appends cells to it. finish_document trims unused rows at the top and bottom and
 * turns the matrix into a document, so every document built from one grid shares its rows and
 * columns.
 */
#include "application/schedule_export/grid.hpp"

#include <set>

namespace quorvel_application::schedule_export {

namespace {

using Range = std::pair<TimeOfDay, TimeOfDay>;

// Calls `visit(slot)` for the slot of every session of the roster, in the
// order assignments, elective, on-call and complementary sessions.
template <typename Visit>
void for_each_session_slot(const RosterSolution& roster, Visit visit) {
  for (const auto& session : roster.assignments) visit(session.slot);
  for (const auto& session : roster.elective_sessions) visit(session.slot);
  for (const auto& session : roster.on_call_sessions) visit(session.slot);
  for (const auto& session : roster.complementary_sessions) visit(session.slot);
}

}  // namespace

Grid Grid::build(const School& school, const RosterSolution& roster, const exporter::ExportLabels& labels) {
  // Range -> whether some slot of exactly that range is a class slot.
  std::map<Range, bool> class_range;
  std::set<DayOfWeek> weekdays;
  for (const auto* slot : school.schedule().time_slots()) {
    // A range used by both a break and a class slot becomes a class row; a row is a break only
    // when every slot of its range is a break.
    class_range[{slot->start_time, slot->end_time}] |= slot->kind == quorvel_domain::school::SlotKind::Class;
    weekdays.insert(slot->day_of_week);
  }
  for_each_session_slot(roster, [&](const RosteringSlot& slot) {
    // try_emplace leaves ranges the schedule already knows untouched; a range only sessions use
    // becomes a class row.
    class_range.try_emplace({slot.start, slot.end}, true);
    weekdays.insert(slot.day_of_week);
  });

  Grid grid;
  for (const auto& [range, is_class] : class_range) {
    // std::map orders ranges by start and then end, so rows come out in time order and each index
    // is the row's position.
    grid.row_of_range_.emplace(range, grid.rows_.size());
    grid.rows_.push_back(Row{range.first, range.second, !is_class});
  }
  for (DayOfWeek day : weekdays) {
    grid.column_of_day_.emplace(day, grid.days_.size());
    grid.days_.push_back(DayColumn{labels.day(day), day});
  }
  return grid;
}

Grid::Matrix Grid::empty_matrix() const {
  return Matrix(rows_.size(), std::vector<std::vector<ScheduleCell>>(days_.size()));
}

void Grid::place(Matrix& matrix, const RosteringSlot& slot, ScheduleCell cell) const {
  const auto row = row_of_range_.find({slot.start, slot.end});
  const auto column = column_of_day_.find(slot.day_of_week);
  // A slot whose range or day has no row or column places nothing.
  if (row == row_of_range_.end() || column == column_of_day_.end()) return;
  matrix[row->second][column->second].push_back(std::move(cell));
}

std::optional<ScheduleDocument> Grid::finish_document(DocumentKind kind, std::string heading, std::string school_name,
                                                      std::string name, Matrix matrix,
                                                      const std::string& break_label) const {
  const auto used = [&matrix](std::size_t row) {
    for (const auto& cells : matrix[row]) {
      if (!cells.empty()) return true;
    }
    return false;
  };
  std::optional<std::size_t> first;
  std::size_t last = 0;
  for (std::size_t row = 0; row < matrix.size(); ++row) {
    if (!used(row)) continue;
    if (!first) first = row;
    last = row;
  }
  if (!first) return std::nullopt;

  ScheduleDocument document{std::move(school_name), std::move(name), std::move(heading), days_, {}, kind};
  // Empty rows between the first and last used row are kept, so gaps inside the day stay visible.
  for (std::size_t row = *first; row <= last; ++row) {
    document.rows.push_back(exporter::ScheduleRow{
        quorvel_common::format_hh_mm(rows_[row].start), quorvel_common::format_hh_mm(rows_[row].end),
        std::move(matrix[row]), rows_[row].is_break ? std::optional<std::string>(break_label) : std::nullopt});
  }
  return document;
}

}  // namespace quorvel_application::schedule_export
