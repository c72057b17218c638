/*
 * Finds the benchmark school files and turns one of them into the optimizer's input.
 * rostering_args_of_file reads the file whole, deserializes it into a SchoolMemento, rebuilds a
 * School from that, and converts the School with rostering_args_from.
 */
#include "quorvel_test/school_files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "application/rostering/rostering_args_from.hpp"
#include "domain/school/memento/school_memento.hpp"
#include "domain/school/school.hpp"

namespace quorvel_test {

std::filesystem::path bench_schools_folder() { return QUORVEL_BENCH_SCHOOLS; }

std::vector<std::filesystem::path> bench_school_files() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With the error_code overload, a missing folder yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(bench_schools_folder(), error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // All paths share one folder, so sorting them orders the files by name.
  std::sort(files.begin(), files.end());
  return files;
}

quorvel_common::Result<quorvel_application::rostering::WeeklyRosteringArgs, std::string> rostering_args_of_file(
    const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return quorvel_common::make_unexpected("cannot open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  auto record = quorvel_domain::memento::SchoolMemento::deserialize(text.str());
  // The deserializer's message is prefixed with the path, so a failing benchmark names its file.
  if (!record) return quorvel_common::make_unexpected(file.string() + ": " + record.error().to_string());
  const auto school = quorvel_domain::school::School::from_memento(std::move(*record));
  return quorvel_application::rostering::rostering_args_from(school);
}

}  // namespace quorvel_test
