#pragma once

// Real schools as the program stores them: school files (`schools/{id}.json`)
// read into the optimizer's input, for the benchmarks and the construction
// tests. The benchmark schools live beside the repository, in
// `shared/bench-schools/` (QUORVEL_BENCH_SCHOOLS at configure time moves it);
// a test that reads one keeps its own copy among its fixtures.

#include <filesystem>
#include <string>
#include <vector>

#include "application/rostering/weekly_rostering_args.hpp"
#include "common/result.hpp"

namespace quorvel_test {

std::filesystem::path bench_schools_folder();

// The school files of the benchmark schools folder, by file name; none when
// the folder is missing.
std::vector<std::filesystem::path> bench_school_files();

// The school in the file, copied into the optimizer's input as the program
// copies a stored school; the error says why the file could not be read.
quorvel_common::Result<quorvel_application::rostering::WeeklyRosteringArgs, std::string> rostering_args_of_file(
    const std::filesystem::path& file);

}  // namespace quorvel_test
