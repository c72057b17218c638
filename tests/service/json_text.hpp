#pragma once

// Results as the interface receives them: compact JSON text.

#include <string>
#include <vector>

#include "common/json/writer.hpp"

namespace quorvel_service_test {

// The compact JSON text of a result, or of a list of results.
template <typename T>
void write_compact(quorvel_common::json::Writer& out, const T& value) {
  write_json(out, value);
}
template <typename T>
void write_compact(quorvel_common::json::Writer& out, const std::vector<T>& values) {
  out.begin_array();
  for (const T& value : values) write_json(out, value);
  out.end_array();
}
template <typename T>
std::string compact(const T& value) {
  std::string text;
  quorvel_common::json::Writer out(text);
  write_compact(out, value);
  return text;
}

}  // namespace quorvel_service_test
