#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "application/exporter/export_error.hpp"
#include "application/exporter/schedule_set.hpp"
#include "common/result.hpp"

namespace quorvel_exporters::files {

using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ScheduleDocument;

// The names one export has given out below its own folder, folders and
// files alike, compared as a file system that ignores case and
// normalization compares them: so no file of the export takes the place of
// another of its files, or of one of its folders, in whichever folders the
// labels put them.
class ExportNames {
 public:
  // Takes `folder` (a cleaned label, names joined by "/"; empty for the
  // export's own folder) and every folder above it.
  void take_folder(std::string_view folder);
  // Takes and answers the first of "name.pdf", "name (2).pdf",
  // "name (3).pdf"... in `folder` that the export has not given out, each
  // sanitized and cut to fit one file name.
  std::string take_file(std::string_view folder, std::string_view name);

 private:
  bool take(std::string_view folder, std::string_view entry);

  std::set<std::string> taken_;
};

// Creates `base / folder` (with its parents) and writes each document into
// it under the name `names` gives it; a file of that name from another
// export is replaced. No documents: nothing is created. The first failure
// stops the writing; files written before it stay.
quorvel_common::Result<std::uint64_t, ExportError> write_documents(const std::filesystem::path& base,
                                                                   std::string_view folder,
                                                                   const std::vector<ScheduleDocument>& documents,
                                                                   std::string_view date, ExportNames& names);

// Creates `folder` with any missing parents; an existing folder is fine.
quorvel_common::Result<void, ExportError> create_folder(const std::filesystem::path& folder);

// Writes `bytes` to `path`, creating or replacing the file.
quorvel_common::Result<void, ExportError> write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quorvel_exporters::files
