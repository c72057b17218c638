#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "application/exporter/export_error.hpp"
#include "application/exporter/schedule_set.hpp"
#include "common/result.hpp"

namespace quorvel_exporters::files {

using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ScheduleDocument;

// Creates `folder` (with its parents) and writes each document into it as
// "{sanitized name}.pdf", numbering repeated names "{name} (2)", "(3)"...
// within this call; files of the same names are replaced. No documents:
// nothing is created. The first failure stops the writing; files written
// before it stay.
quorvel_common::Result<std::uint64_t, ExportError> write_documents(const std::filesystem::path& folder,
                                                                   const std::vector<ScheduleDocument>& documents,
                                                                   std::string_view date);

// Creates `folder` with any missing parents; an existing folder is fine.
quorvel_common::Result<void, ExportError> create_folder(const std::filesystem::path& folder);

// Writes `bytes` to `path`, creating or replacing the file.
quorvel_common::Result<void, ExportError> write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quorvel_exporters::files
