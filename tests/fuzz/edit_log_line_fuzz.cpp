// One line of a roster version's edit log: it reads or gives one error. An
// edit that reads and can be written must read back the same.

#include <cstdint>
#include <string_view>

#include "application/roster/roster_edit_envelope.hpp"
#include "fuzz/fuzz_support.hpp"

namespace roster = quorvel_application::roster;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel_fuzz::require_reads_back(
      quorvel_fuzz::text_of(data, size), [](std::string_view text) { return roster::read_edit_log_line(text); },
      [](const auto& record) { return roster::write_edit_log_line(record); });
  return 0;
}
