#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/json/fields.hpp"

namespace quorvel_application::exporter {

namespace json = quorvel_common::json;

// What one export wrote.
struct ExportSummary {
  // The dated folder the export created, not the folder the user picked.
  std::string output_dir;
  std::uint64_t class_count = 0;
  std::uint64_t teacher_count = 0;
  std::uint64_t room_count = 0;
  // 1 when the on-call file was written.
  std::uint64_t on_call_count = 0;

  static constexpr std::string_view kRecordName = "ExportSummary";
  static void fields(auto& self, auto& f) {
    f.required("outputDir", self.output_dir);
    f.required("classCount", self.class_count);
    f.required("teacherCount", self.teacher_count);
    f.required("roomCount", self.room_count);
    f.required("onCallCount", self.on_call_count);
  }
  bool operator==(const ExportSummary&) const = default;
};

// The command's result: compact, keys in declaration order.
QUORVEL_DECLARE_RECORD_JSON(ExportSummary)

}  // namespace quorvel_application::exporter
