/*
 * Turns a roster into print documents: one per class group, teacher and room of the school, plus
 * an on-call sheet. SetBuilder builds one Grid for the whole set. Each per-entity method walks the
 * roster's session lists, keeps the sessions that concern that entity and places a cell for each
 * in a fresh matrix, where several cells may share one grid position. Grid::finish_document then
 * trims the matrix and yields nothing for a matrix without cells, so an entity with nothing
 * scheduled gets no page. Names, rooms and colours all come through Lookups.
 */
#include "application/schedule_export/build_schedule_set.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "application/schedule_export/grid.hpp"
#include "application/schedule_export/lookups.hpp"

namespace quorvel_application::schedule_export {

namespace {

using exporter::CellKind;
using exporter::ExportLabels;
using exporter::ScheduleSet;
using roster::RosteredElectiveSession;

// Every "{count}" of `text` replaced by `count`.
std::string with_count(std::string text, std::size_t count) {
  static constexpr std::string_view kPlaceholder = "{count}";
  const std::string number = std::to_string(count);
  // The search resumes after the inserted digits, so they are never rescanned; "{count} of
  // {count}" with 3 becomes "3 of 3".
  for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
       at = text.find(kPlaceholder, at + number.size())) {
    text.replace(at, kPlaceholder.size(), number);
  }
  return text;
}

template <typename T>
bool contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

// Builds the documents of one set; each method fills a fresh matrix from
// the roster's sessions in roster order.
class SetBuilder {
 public:
  // The grid is built from the whole roster up front, so every document of the set shares the same
  // time rows and day columns.
  SetBuilder(const School& school, const RosterSolution& roster, const ExportLabels& labels)
      : lookups_(school), roster_(roster), labels_(labels), grid_(Grid::build(school, roster, labels)) {}

  ScheduleSet build() const {
    ScheduleSet set;
    // Documents appear in the order the school lists its class groups, teachers and rooms.
    for (const auto* group : lookups_.school().class_groups()) {
      add(set.classes, DocumentKind::ClassGroup, labels_.class_schedule, group->name, class_group_cells(group->id));
    }
    for (const auto* teacher : lookups_.school().teachers()) {
      add(set.teachers, DocumentKind::Teacher, labels_.teacher_schedule, teacher->full_name,
          teacher_cells(teacher->id));
    }
    for (const auto* room : lookups_.school().rooms()) {
      add(set.rooms, DocumentKind::Room, labels_.room_schedule, room->name, room_cells(room->id));
    }
    set.classes_folder = labels_.classes_folder;
    set.teachers_folder = labels_.teachers_folder;
    set.rooms_folder = labels_.rooms_folder;
    // The on-call sheet stays empty when no on-call session places a cell.
    set.on_call = finish(DocumentKind::OnCall, labels_.on_call_schedule, labels_.on_call, on_call_cells());
    return set;
  }

 private:
  std::optional<ScheduleDocument> finish(DocumentKind kind, const std::string& heading, const std::string& name,
                                         Grid::Matrix matrix) const {
    return grid_.finish_document(kind, heading, lookups_.school_name(), name, std::move(matrix), labels_.break_label);
  }

  void add(std::vector<ScheduleDocument>& documents, DocumentKind kind, const std::string& heading,
           const std::string& name, Grid::Matrix matrix) const {
    // An entity whose matrix has no cell is left out rather than given an empty page.
    if (auto document = finish(kind, heading, name, std::move(matrix))) documents.push_back(std::move(*document));
  }

  const quorvel_domain::school::ElectiveBlock* block_of(const RosteredElectiveSession& session) const {
    // Null when the block is no longer in the school; every caller then skips the session.
    return lookups_.school().find_elective(session.block_id);
  }

  Grid::Matrix class_group_cells(const Uuid& group_id) const {
    Grid::Matrix matrix = grid_.empty_matrix();
    for (const auto& session : roster_.assignments) {
      if (session.class_group_id != group_id) continue;
      grid_.place(
          matrix, session.slot,
          {lookups_.subject_name(session.subject_id),
           lookups_.teacher_with_co(session.teacher_id, session.co_teacher_id), lookups_.room_name(session.room_id),
           lookups_.subject_color(session.subject_id), CellKind::ClassSession});
    }
    for (const auto& session : roster_.elective_sessions) {
      const auto* block = block_of(session);
      // An elective session shows for a class group only when the group is listed as participating
      // and the block still exists.
      if (block == nullptr || !contains(session.participating_class_group_ids, group_id)) continue;
      grid_.place(matrix, session.slot, elective_overview(*block, session));
    }
    return matrix;
  }

  // A class group sees the whole block: its subjects, and how many there are.
  ScheduleCell elective_overview(const quorvel_domain::school::ElectiveBlock& block,
                                 const RosteredElectiveSession& session) const {
    std::vector<std::string> subjects;
    for (const auto& subject : session.subject_sessions) subjects.push_back(lookups_.subject_name(subject.subject_id));
    // Names are sorted so the cell text does not depend on roster order; subjects Physics and Art
    // give "Art · Physics".
    std::sort(subjects.begin(), subjects.end());
    std::string joined;
    for (const auto& subject : subjects) {
      if (!joined.empty()) joined += " \u00b7 ";
      joined += subject;
    }
    const std::size_t count = session.subject_sessions.size();
    // One subject takes the singular label; otherwise the plural label has its placeholder filled.
    // The count is of subject sessions, so with 3 of them the plural label gets "3".
    return {block.name, std::move(joined), count == 1 ? labels_.options_one : with_count(labels_.options_many, count),
            std::nullopt, CellKind::ElectiveSession};
  }

  Grid::Matrix teacher_cells(const Uuid& teacher_id) const {
    Grid::Matrix matrix = grid_.empty_matrix();
    // A teacher matches as main or co-teacher; an empty co-teacher never equals the id.
    const auto teaches = [&teacher_id](const Uuid& teacher, const std::optional<Uuid>& co_teacher) {
      return teacher == teacher_id || co_teacher == teacher_id;
    };
    for (const auto& session : roster_.assignments) {
      if (!teaches(session.teacher_id, session.co_teacher_id)) continue;
      grid_.place(
          matrix, session.slot,
          {lookups_.subject_name(session.subject_id), lookups_.class_name(session.class_group_id),
           lookups_.room_name(session.room_id), lookups_.subject_color(session.subject_id), CellKind::ClassSession});
    }
    for (const auto& session : roster_.elective_sessions) {
      const auto* block = block_of(session);
      if (block == nullptr) continue;
      // Each matching subject gets its own cell, so a teacher on two subjects of one session gets
      // two cells in that slot.
      for (const auto& subject : session.subject_sessions) {
        if (!teaches(subject.teacher_id, subject.co_teacher_id)) continue;
        grid_.place(matrix, session.slot,
                    {block->name, lookups_.subject_name(subject.subject_id), lookups_.room_name(subject.room_id),
                     lookups_.subject_color(subject.subject_id), CellKind::ElectiveSession});
      }
    }
    for (const auto& session : roster_.on_call_sessions) {
      if (!contains(session.teacher_ids, teacher_id)) continue;
      grid_.place(matrix, session.slot,
                  {labels_.on_call, std::nullopt, std::nullopt, std::nullopt, CellKind::OnCallDuty});
    }
    for (const auto& session : roster_.complementary_sessions) {
      if (!contains(session.teacher_ids, teacher_id)) continue;
      const auto* activity = lookups_.school().find_complementary_activity(session.activity_id);
      // The cell is placed even when the activity is gone; then only the title is set, and code
      // and colour stay empty.
      ScheduleCell cell{"?", std::nullopt, std::nullopt, std::nullopt, CellKind::ComplementaryActivity};
      if (activity != nullptr) {
        cell.title = activity->name;
        cell.line2 = activity->code;
        cell.color = activity->color.as_hex();
      }
      grid_.place(matrix, session.slot, std::move(cell));
    }
    return matrix;
  }

  Grid::Matrix room_cells(const Uuid& room_id) const {
    Grid::Matrix matrix = grid_.empty_matrix();
    for (const auto& session : roster_.assignments) {
      if (session.room_id != room_id) continue;
      grid_.place(matrix, session.slot,
                  {lookups_.subject_name(session.subject_id), lookups_.class_name(session.class_group_id),
                   lookups_.teacher_with_co(session.teacher_id, session.co_teacher_id),
                   lookups_.subject_color(session.subject_id), CellKind::ClassSession});
    }
    for (const auto& session : roster_.elective_sessions) {
      const auto* block = block_of(session);
      if (block == nullptr) continue;
      for (const auto& subject : session.subject_sessions) {
        // Elective subjects are matched by their own room, not by any room of the session.
        if (subject.room_id != room_id) continue;
        grid_.place(matrix, session.slot,
                    {block->name, lookups_.subject_name(subject.subject_id),
                     lookups_.teacher_with_co(subject.teacher_id, subject.co_teacher_id),
                     lookups_.subject_color(subject.subject_id), CellKind::ElectiveSession});
      }
    }
    return matrix;
  }

  // One cell per teacher on duty, names in byte order within a session.
  Grid::Matrix on_call_cells() const {
    Grid::Matrix matrix = grid_.empty_matrix();
    for (const auto& session : roster_.on_call_sessions) {
      std::vector<std::string> names;
      for (const auto& id : session.teacher_ids) names.push_back(lookups_.teacher_name(id));
      // Ids are turned into names before sorting, so the order follows the displayed names, not
      // the ids.
      std::sort(names.begin(), names.end());
      for (auto& name : names) {
        grid_.place(matrix, session.slot,
                    {std::move(name), std::nullopt, std::nullopt, std::nullopt, CellKind::OnCallDuty});
      }
    }
    return matrix;
  }

  Lookups lookups_;
  const RosterSolution& roster_;
  const ExportLabels& labels_;
  Grid grid_;
};

}  // namespace

ScheduleSet build_schedule_set(const School& school, const RosterSolution& roster, const ExportLabels& labels) {
  // A builder is made per call and holds references to roster and labels only for the duration of
  // this call.
  return SetBuilder(school, roster, labels).build();
}

}  // namespace quorvel_application::schedule_export
