#pragma once

// What every fuzz target shares: the input as text, and a check that turns a
// broken promise into a crash libFuzzer keeps.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/json/writer.hpp"

namespace quorvel_fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Aborts with `what` when `holds` is false.
inline void require(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

// The compact text of a record whose writer cannot fail.
template <typename T>
std::string compact(const T& record) {
  std::string text;
  quorvel_common::json::Writer out(text);
  write_json(out, record);
  return text;
}

// Reads `text` with `read`; a record that reads, and that `write` accepts
// (stored records refuse what could not be read back), must read back the
// same from what was written. `read` and `write` return expected values.
template <typename Read, typename Write>
void require_reads_back(std::string_view text, Read read, Write write) {
  auto record = read(text);
  if (!record) return;
  auto written = write(*record);
  if (!written) return;
  auto again = read(*written);
  require(again.has_value(), "a written record does not read back");
  require(*again == *record, "a written record reads back as another record");
}

}  // namespace quorvel_fuzz
