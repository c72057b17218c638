/*
 * Exports a schedule set as PDFs under one "{school} {date}" folder. Inputs are checked first.
 * Every folder and file name is then reserved in one ExportNames before anything is written. Each
 * group's documents go into its folder and the on-call document goes last at the top level, with
 * the written counts gathered into the summary.
 */
#include "exporters/pdf_roster_exporter.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
  // Searched class groups first, then teachers, then rooms; the first non-empty name wins.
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
  // The output path and all three folder labels are checked before any name is built or file
  // written.
  QUORVEL_TRY(exporter::refuse_nul(output_dir));
  for (const auto* label : {&set.classes_folder, &set.teachers_folder, &set.rooms_folder}) {
    QUORVEL_TRY(exporter::check_folder_label(*label));
  }

  const std::string date_text = date.text();
  const std::filesystem::path base =
      std::filesystem::path(output_dir) / files::sanitize_with_suffix(school_name_of(set), " " + date_text);
  ExportSummary summary;
  // The native path is turned into valid UTF-8 so it can be carried as summary text.
  summary.output_dir = quorvel_common::text::replace_invalid_utf8(base.native());

  // Every name is given out before the first file is written: the folders
  // that will hold documents, then the on-call file, which keeps its own
  // name unless one of those folders has it, then the documents in order.
  const struct {
    const std::vector<ScheduleDocument>& documents;
    std::string folder;
    // Refers into summary, so assigning the count below fills the summary's field.
    std::uint64_t& count;
  } groups[] = {
      {set.classes, files::clean_folder_label(set.classes_folder), summary.class_count},
      {set.teachers, files::clean_folder_label(set.teachers_folder), summary.teacher_count},
      {set.rooms, files::clean_folder_label(set.rooms_folder), summary.room_count},
  };
  files::ExportNames names;
  for (const auto& group : groups) {
    // An empty group reserves no folder name.
    if (!group.documents.empty()) names.take_folder(group.folder);
  }
  const std::optional<std::string> on_call_file =
      set.on_call ? std::optional(names.take_file("", set.on_call->name)) : std::nullopt;
  for (const auto& group : groups) {
    QUORVEL_TRY_ASSIGN(written, files::write_documents(base, group.folder, group.documents, date_text, names));
    group.count = written;
  }

  if (set.on_call) {
    // The top folder is created here, whether or not the group writes made it.
    QUORVEL_TRY(files::create_folder(base));
    QUORVEL_TRY_ASSIGN(bytes, pdf::render_document(*set.on_call, date_text));
    QUORVEL_TRY(files::write_file(base / *on_call_file, bytes));
    summary.on_call_count = 1;
  }
  return summary;
}

}  // namespace quorvel_exporters
