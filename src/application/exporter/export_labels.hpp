#pragma once

#include <string>
#include <string_view>

#include "common/json/fields.hpp"
#include "domain/school/value_types.hpp"

namespace quorvel_application::exporter {

namespace json = quorvel_common::json;
using quorvel_domain::school::DayOfWeek;

// The texts of an export in the interface's language, taken exactly as sent
// (empty texts included).
struct ExportLabels {
  std::string monday;
  std::string tuesday;
  std::string wednesday;
  std::string thursday;
  std::string friday;
  std::string saturday;
  std::string sunday;
  std::string class_schedule;
  std::string teacher_schedule;
  std::string room_schedule;
  std::string on_call_schedule;
  // Sub-folder names of the export, used as given: a slash nests folders.
  std::string classes_folder;
  std::string teachers_folder;
  std::string rooms_folder;
  // The on-call document's name, and the title of on-call cells.
  std::string on_call;
  std::string break_label;
  // Third line of an elective cell with exactly one subject.
  std::string options_one;
  // Third line of any other elective cell; every "{count}" becomes the number.
  std::string options_many;

  const std::string& day(DayOfWeek day) const;

  static constexpr std::string_view kRecordName = "ExportLabels";
  static void fields(auto& self, auto& f) {
    f.required("monday", self.monday);
    f.required("tuesday", self.tuesday);
    f.required("wednesday", self.wednesday);
    f.required("thursday", self.thursday);
    f.required("friday", self.friday);
    f.required("saturday", self.saturday);
    f.required("sunday", self.sunday);
    f.required("classSchedule", self.class_schedule);
    f.required("teacherSchedule", self.teacher_schedule);
    f.required("roomSchedule", self.room_schedule);
    f.required("onCallSchedule", self.on_call_schedule);
    f.required("classesFolder", self.classes_folder);
    f.required("teachersFolder", self.teachers_folder);
    f.required("roomsFolder", self.rooms_folder);
    f.required("onCall", self.on_call);
    f.required("breakLabel", self.break_label);
    f.required("optionsOne", self.options_one);
    f.required("optionsMany", self.options_many);
  }
  bool operator==(const ExportLabels&) const = default;
};

// The "labels" argument: an object of the 18 keys in any order (other keys
// skipped) or an array of 18 strings in key order. Read it with
// `json::ReadContext::command_arguments()`.
QUORVEL_DECLARE_RECORD_JSON(ExportLabels)

}  // namespace quorvel_application::exporter
