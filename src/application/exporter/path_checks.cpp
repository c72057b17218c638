/*
 * Checks texts before they are used as paths and returns an io ExportError instead of throwing.
 * check_folder_label runs the NUL check first and then looks at the path's root and its
 * components.
 */
#include "application/exporter/path_checks.hpp"

#include <filesystem>

#include <fmt/format.h>

#include "common/text.hpp"

namespace quorvel_application::exporter {

quorvel_common::Result<void, ExportError> refuse_nul(std::string_view text) {
  // An empty text has no NUL and passes.
  if (text.find('\0') == std::string_view::npos) return {};
  return tl::make_unexpected(
      ExportError::io(fmt::format("path contains a NUL character: {}", quorvel_common::text::debug_quoted(text))));
}

quorvel_common::Result<void, ExportError> check_folder_label(std::string_view label) {
  QUORVEL_TRY(refuse_nul(label));
  const std::filesystem::path path(label);
  // A root path marks the label as absolute, so "/x" is refused.
  bool escapes = path.has_root_path();
  // Checks components, not the normalised path: "a/../b" is refused even though it would resolve
  // inside the folder, while "" and "a/b" pass.
  for (const auto& part : path) escapes = escapes || part == "..";
  if (!escapes) return {};
  return tl::make_unexpected(ExportError::io(
      fmt::format("folder label {} must stay inside the export folder", quorvel_common::text::debug_quoted(label))));
}

}  // namespace quorvel_application::exporter
