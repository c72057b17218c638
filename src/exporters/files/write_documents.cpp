/*
 * Writes one folder's schedule documents as PDF files below an export's base folder, each under a
 * name no other file or folder of the same export holds. ExportNames keeps every path it gave out,
 * keyed by file_name_key, in one set shared across calls. take_folder reserves a label's folders,
 * and take_file tries numbered names until one is free. write_documents creates the folder once,
 * then takes a name, renders and writes each document in turn.
 */
#include "exporters/files/write_documents.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "application/exporter/path_checks.hpp"
#include "common/text.hpp"
#include "exporters/files/sanitize.hpp"
#include "exporters/pdf/render_document.hpp"

namespace quorvel_exporters::files {

namespace {

ExportError io_error(int error, const std::filesystem::path& path) {
  return ExportError::io(fmt::format("{}: {}", std::strerror(error), path.string()));
}

}  // namespace

void ExportNames::take_folder(std::string_view folder) {
  // Each prefix that ends before a "/": for "a/b/c" this takes "a" and "a/b", and the line after
  // takes "a/b/c".
  for (std::size_t end = folder.find('/'); end != std::string_view::npos; end = folder.find('/', end + 1)) {
    take("", folder.substr(0, end));
  }
  // The export's own folder (the empty label) is not an entry, so it takes nothing.
  if (!folder.empty()) take("", folder);
}

// Two long names that differ only past the cut still get files of their
// own: each candidate is cut before it is compared.
std::string ExportNames::take_file(std::string_view folder, std::string_view name) {
  std::string candidate = sanitize_with_suffix(name, ".pdf");
  // Each retry cuts the name anew for its longer suffix: a 300-byte name gets 251 bytes before
  // ".pdf" but 247 before " (2).pdf".
  for (int n = 2; !take(folder, candidate); ++n) candidate = sanitize_with_suffix(name, fmt::format(" ({}).pdf", n));
  return candidate;
}

bool ExportNames::take(std::string_view folder, std::string_view entry) {
  std::string path(folder);
  if (!path.empty()) path += '/';
  path += entry;
  // insert answers false for a key already present, so a taken name is refused and the set stays
  // as it was.
  return taken_.insert(quorvel_common::text::file_name_key(path)).second;
}

quorvel_common::Result<void, ExportError> create_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The error_code overload reports failure instead of throwing; an existing folder is no error.
  if (error) return tl::make_unexpected(io_error(error.value(), folder));
  return {};
}

quorvel_common::Result<void, ExportError> write_file(const std::filesystem::path& path, std::string_view bytes) {
  QUORVEL_TRY(quorvel_application::exporter::refuse_nul(path.native()));
  // O_TRUNC replaces an older file of the name; O_CLOEXEC keeps the descriptor out of child
  // processes.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return tl::make_unexpected(io_error(errno, path));
  // write may take fewer bytes than asked, so the loop goes on from where the last call stopped.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      // errno is saved before close, which may overwrite it.
      const int error = errno;
      ::close(fd);
      return tl::make_unexpected(io_error(error, path));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // A failure that shows only at close is still reported.
  if (::close(fd) != 0) return tl::make_unexpected(io_error(errno, path));
  return {};
}

quorvel_common::Result<std::uint64_t, ExportError> write_documents(const std::filesystem::path& base,
                                                                   std::string_view folder,
                                                                   const std::vector<ScheduleDocument>& documents,
                                                                   std::string_view date, ExportNames& names) {
  // Returns before create_folder, so an empty list creates no folder.
  if (documents.empty()) return 0;
  const std::filesystem::path target = base / folder;
  QUORVEL_TRY(create_folder(target));
  for (const auto& document : documents) {
    const std::string file_name = names.take_file(folder, document.name);
    // A render failure stops the export after the name was taken, and no file is written for that
    // document.
    QUORVEL_TRY_ASSIGN(bytes, pdf::render_document(document, date));
    QUORVEL_TRY(write_file(target / file_name, bytes));
  }
  return documents.size();
}

}  // namespace quorvel_exporters::files
