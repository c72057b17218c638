// A saved roster file: it reads or gives one error. A roster that reads is
// written as a roster file (which refuses only a figure that is not finite)
// and must read back the same.

#include <cstdint>
#include <string_view>

#include "application/roster/roster_solution.hpp"
#include "fuzz/fuzz_support.hpp"

namespace roster = quorvel_application::roster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel_fuzz::require_reads_back(
      quorvel_fuzz::text_of(data, size), [](std::string_view text) { return roster::read_roster_file(text); },
      [](const auto& record) { return roster::write_roster_file(record); });
  return 0;
}
