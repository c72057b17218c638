#pragma once

#include <string_view>

#include "application/exporter/export_error.hpp"
#include "common/result.hpp"

namespace quorvel_application::exporter {

// Texts that become paths are checked before they reach the file system,
// so that outside input never changes where a file goes.

// An io error for a text holding a NUL, which the file system would read as
// the end of the path.
quorvel_common::Result<void, ExportError> refuse_nul(std::string_view text);

// A sub-folder label may nest folders ("a/b") and may be empty, but must stay
// inside the export's folder: no NUL, not absolute, no ".." component.
quorvel_common::Result<void, ExportError> check_folder_label(std::string_view label);

}  // namespace quorvel_application::exporter
