// One line of a roster's results log: it reads or gives one error. A summary
// that reads and can be written (finite figures, a formattable time) must
// read back the same.

#include <cstdint>
#include <string_view>

#include "application/roster/roster_result_summary.hpp"
#include "fuzz/fuzz_support.hpp"

namespace roster = quorvel_application::roster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel_fuzz::require_reads_back(
      quorvel_fuzz::text_of(data, size), [](std::string_view text) { return roster::read_result_summary_line(text); },
      [](const auto& record) { return roster::write_result_summary_line(record); });
  return 0;
}
