#include "exporters/pdf_roster_exporter.hpp"

#include <filesystem>

#include "application/exporter/path_checks.hpp"
#include "common/text.hpp"
#include "exporters/files/sanitize.hpp"
#include "exporters/files/write_documents.hpp"
#include "exporters/pdf/render_document.hpp"

namespace quorvel_exporters {

namespace {

using quorvel_application::exporter::ScheduleDocument;

// The first school name of a class-group, teacher or room document.
std::string school_name_of(const ScheduleSet& set) {
  for (const auto* documents : {&set.classes, &set.teachers, &set.rooms}) {
    for (const auto& document : *documents) {
      if (!document.school_name.empty()) return document.school_name;
    }
  }
  return "School";
}

}  // namespace

quorvel_common::Result<ExportSummary, ExportError> PdfRosterExporter::export_set(const ScheduleSet& set,
                                                                                 std::string_view output_dir,
                                                                                 const ExportDate& date) const {
  namespace exporter = quorvel_application::exporter;
  QUORVEL_TRY(exporter::refuse_nul(output_dir));
  for (const auto* label : {&set.classes_folder, &set.teachers_folder, &set.rooms_folder}) {
    QUORVEL_TRY(exporter::check_folder_label(*label));
  }

  const std::string date_text = date.text();
  const std::filesystem::path base =
      std::filesystem::path(output_dir) / files::sanitize_with_suffix(school_name_of(set), " " + date_text);
  ExportSummary summary;
  summary.output_dir = quorvel_common::text::replace_invalid_utf8(base.native());
  QUORVEL_TRY_ASSIGN(classes, files::write_documents(base / set.classes_folder, set.classes, date_text));
  summary.class_count = classes;
  QUORVEL_TRY_ASSIGN(teachers, files::write_documents(base / set.teachers_folder, set.teachers, date_text));
  summary.teacher_count = teachers;
  QUORVEL_TRY_ASSIGN(rooms, files::write_documents(base / set.rooms_folder, set.rooms, date_text));
  summary.room_count = rooms;

  if (set.on_call) {
    QUORVEL_TRY(files::create_folder(base));
    QUORVEL_TRY_ASSIGN(bytes, pdf::render_document(*set.on_call, date_text));
    QUORVEL_TRY(files::write_file(base / files::sanitize_with_suffix(set.on_call->name, ".pdf"), bytes));
    summary.on_call_count = 1;
  }
  return summary;
}

}  // namespace quorvel_exporters
