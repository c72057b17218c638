#include "exporters/files/write_documents.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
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

// The first of "name.pdf", "name (2).pdf", "name (3).pdf"... not used yet in
// this folder, each cut to fit one file name; so two long names that differ
// only past the cut still get files of their own. Names are compared as a
// file system that ignores case and normalization compares them, so that
// "Ana Ruiz" and "ANA RUIZ" never share one file there.
std::string unused_file_name(std::string_view name, std::set<std::string>& used) {
  std::string candidate = sanitize_with_suffix(name, ".pdf");
  std::string key = quorvel_common::text::file_name_key(candidate);
  for (int n = 2; used.contains(key); ++n) {
    candidate = sanitize_with_suffix(name, fmt::format(" ({}).pdf", n));
    key = quorvel_common::text::file_name_key(candidate);
  }
  used.insert(std::move(key));
  return candidate;
}

}  // namespace

quorvel_common::Result<void, ExportError> create_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return tl::make_unexpected(io_error(error.value(), folder));
  return {};
}

quorvel_common::Result<void, ExportError> write_file(const std::filesystem::path& path, std::string_view bytes) {
  QUORVEL_TRY(quorvel_application::exporter::refuse_nul(path.native()));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return tl::make_unexpected(io_error(errno, path));
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) {
      const int error = errno;
      ::close(fd);
      return tl::make_unexpected(io_error(error, path));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0) return tl::make_unexpected(io_error(errno, path));
  return {};
}

quorvel_common::Result<std::uint64_t, ExportError> write_documents(const std::filesystem::path& folder,
                                                                   const std::vector<ScheduleDocument>& documents,
                                                                   std::string_view date) {
  if (documents.empty()) return 0;
  QUORVEL_TRY(create_folder(folder));
  std::set<std::string> used;
  for (const auto& document : documents) {
    const std::string file_name = unused_file_name(document.name, used);
    QUORVEL_TRY_ASSIGN(bytes, pdf::render_document(document, date));
    QUORVEL_TRY(write_file(folder / file_name, bytes));
  }
  return documents.size();
}

}  // namespace quorvel_exporters::files
