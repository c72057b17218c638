#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/school/value_types.hpp"

namespace quorvel_application::exporter {

using quorvel_domain::school::DayOfWeek;

// The print-ready content of one export: texts, time ranges and colour texts
// only, so the writer never looks at the school or the roster again.

// Decides a cell's default colour and title contrast.
enum class CellKind : std::uint8_t { ClassSession, ElectiveSession, OnCallDuty, ComplementaryActivity };

enum class DocumentKind : std::uint8_t { ClassGroup, Teacher, Room, OnCall };

struct ScheduleCell {
  std::string title;
  std::optional<std::string> line2;
  std::optional<std::string> line3;
  // "#rrggbb"; none takes the kind's default colour.
  std::optional<std::string> color;
  CellKind kind = CellKind::ClassSession;
  bool operator==(const ScheduleCell&) const = default;
};

struct ScheduleRow {
  // "HH:MM".
  std::string start;
  std::string end;
  // One list per day column, in column order; a list may hold any number of
  // cells.
  std::vector<std::vector<ScheduleCell>> cells;
  // Present exactly on break rows.
  std::optional<std::string> break_label;

  bool is_break() const { return break_label.has_value(); }
  bool operator==(const ScheduleRow&) const = default;
};

struct DayColumn {
  std::string label;
  DayOfWeek day = DayOfWeek::Monday;
  bool operator==(const DayColumn&) const = default;
};

struct ScheduleDocument {
  std::string school_name;
  // The class group, teacher or room the document is about, or the on-call
  // label.
  std::string name;
  std::string heading;
  // The same columns in every document of one set.
  std::vector<DayColumn> days;
  // Never empty.
  std::vector<ScheduleRow> rows;
  DocumentKind kind = DocumentKind::ClassGroup;
  bool operator==(const ScheduleDocument&) const = default;
};

struct ScheduleSet {
  // In the school's order of the entities; only entities with a cell.
  std::vector<ScheduleDocument> classes;
  std::vector<ScheduleDocument> teachers;
  std::vector<ScheduleDocument> rooms;
  std::string classes_folder;
  std::string teachers_folder;
  std::string rooms_folder;
  // Absent when no on-call session lists a teacher.
  std::optional<ScheduleDocument> on_call;
  bool operator==(const ScheduleSet&) const = default;
};

}  // namespace quorvel_application::exporter
