// A school's head file, the commit point of its events: it reads or gives
// one error, and a head that reads is written back the same.

#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.hpp"
#include "persistence/head_file.hpp"
#include "persistence/record_text.hpp"

namespace persistence = quorvel_persistence;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvel_fuzz::require_reads_back(
      quorvel_fuzz::text_of(data, size),
      [](std::string_view text) { return persistence::parse_record<persistence::HeadFile>(text); },
      [](const persistence::HeadFile& head) {
        return persistence::record_text(head, quorvel_common::json::Layout::Pretty);
      });
  return 0;
}
