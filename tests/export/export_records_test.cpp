/*
 * Tests the exporter's small value types: how the labels argument is read from a JSON object or
 * array, and which message a faulty one is refused with. They also check how a summary is written
 * as JSON, how an error is turned into text and how a date is formatted. read_labels parses a text
 * and reads it in the command-arguments context, turning a failed status into an unexpected
 * result. without derives faulty or reordered variants of the full labels object by cutting one
 * member out of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "application/exporter/export_date.hpp"
#include "application/exporter/export_error.hpp"
#include "application/exporter/export_labels.hpp"
#include "application/exporter/export_summary.hpp"
#include "common/json/value.hpp"
#include "common/json/writer.hpp"
#include "export_school.hpp"

namespace {

namespace json = quorvel_common::json;
using quorvel_application::exporter::ExportDate;
using quorvel_application::exporter::ExportError;
using quorvel_application::exporter::ExportLabels;
using quorvel_application::exporter::ExportSummary;

// Reads the "labels" argument as a command reads it out of its arguments.
json::ReadResult<ExportLabels> read_labels(std::string_view text) {
  // A text that does not parse is reported with the text itself, so the failing case shows in the
  // output.
  auto node = json::parse(text);
  EXPECT_TRUE(node.has_value()) << text;
  ExportLabels labels;
  // Reading goes through the same context a command uses, so the refusal messages checked below
  // are exactly the ones a caller of the command would see.
  if (auto status = read_value(*node, json::ReadContext::command_arguments(), labels); !status) {
    return tl::make_unexpected(status.error());
  }
  return labels;
}

// All 18 members in the labels' own key order; the tests cut members from this text rather than
// spelling out each variant.
constexpr std::string_view kLabelsObject =
    R"({"monday":"Lunes","tuesday":"Martes","wednesday":"Miércoles","thursday":"Jueves","friday":"Viernes",)"
    R"("saturday":"Sábado","sunday":"Domingo","classSchedule":"Horario de grupo","teacherSchedule":"Horario docente",)"
    R"("roomSchedule":"Horario de aula","onCallSchedule":"Guardias","classesFolder":"Grupos",)"
    R"("teachersFolder":"Profesorado","roomsFolder":"Aulas","onCall":"Guardia","breakLabel":"Recreo",)"
    R"("optionsOne":"1 optativa","optionsMany":"{count} optativas"})";

// Removes one member from the `"key":` through the next comma, so the key must be present and
// followed by another member, and its value must hold no comma.
std::string without(std::string text, std::string_view key) {
  // The closing quote and colon keep a cut of "onCall" from matching "onCallSchedule", which
  // precedes it in the text.
  const std::string member = "\"" + std::string(key) + "\":";
  const auto start = text.find(member);
  const auto end = text.find(',', start);
  text.erase(start, end - start + 1);
  return text;
}

TEST(ExportLabelsArgument, ReadsTheObjectInAnyOrderAndTheArrayInKeyOrder) {
  const auto labels = read_labels(kLabelsObject);
  ASSERT_TRUE(labels.has_value()) << labels.error().message();
  EXPECT_EQ(labels->wednesday, "Miércoles");
  EXPECT_EQ(labels->day(quorvel_domain::school::DayOfWeek::Sunday), "Domingo");
  EXPECT_EQ(labels->options_many, "{count} optativas");

  // Reordered, with an extra key whose value is never looked at, and an empty text.
  const std::string rest = without(without(std::string(kLabelsObject), "monday"), "breakLabel");
  // rest.substr drops the outer braces of the cut object, so the extra key comes first and
  // breakLabel and monday move to the end.
  const std::string reordered =
      R"({"extra":{"deep":[1,2]},)" + rest.substr(1, rest.size() - 2) + R"(,"breakLabel":"","monday":"Lunes"})";
  const auto with_extra = read_labels(reordered);
  ASSERT_TRUE(with_extra.has_value()) << with_extra.error().message();
  EXPECT_EQ(with_extra->break_label, "");
  EXPECT_EQ(with_extra->monday, "Lunes");

  const auto english = quorvel_test::english_labels();
  std::string array = "[";
  // The pointers follow the struct's field order, which is the order an array argument is read in.
  for (const auto* text :
       {&english.monday, &english.tuesday, &english.wednesday, &english.thursday, &english.friday, &english.saturday,
        &english.sunday, &english.class_schedule, &english.teacher_schedule, &english.room_schedule,
        &english.on_call_schedule, &english.classes_folder, &english.teachers_folder, &english.rooms_folder,
        &english.on_call, &english.break_label, &english.options_one, &english.options_many}) {
    // A comma goes before every text except the first; after the opening bracket alone,
    // array.size() is 1. The texts are pasted in unescaped, which works because none of the
    // English labels holds a quote.
    array += (array.size() > 1 ? ",\"" : "\"") + *text + "\"";
  }
  // Reading the array back must give a struct equal field for field to the one it was built from.
  EXPECT_EQ(read_labels(array + "]").value(), english);
}

TEST(ExportLabelsArgument, RefusalsNameTheFirstFaultInKeyOrder) {
  const std::string eighteen = R"(["a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p","q","r")";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {without(std::string(kLabelsObject), "breakLabel"), "missing field `breakLabel`"},
      {without(without(std::string(kLabelsObject), "onCall"), "friday"), "missing field `friday`"},
      {R"({"monday": 5})", "invalid type: integer `5`, expected a string"},
      {R"({"sunday": null, "monday": "x"})", "invalid type: null, expected a string"},
      {R"(["a", "b"])", "invalid length 2, expected struct ExportLabels with 18 elements"},
      {R"(["a", 1])", "invalid type: integer `1`, expected a string"},
      {eighteen + R"(,"s","t"])", "invalid length 20, expected fewer elements in array"},
      {R"("labels")", "invalid type: string \"labels\", expected struct ExportLabels"},
      {"null", "invalid type: null, expected struct ExportLabels"},
  };
  // Exactly 18 elements is accepted, so the length refusals below come only from too few or too
  // many.
  EXPECT_TRUE(read_labels(eighteen + "]").has_value());
  for (const auto& c : cases) {
    const auto read = read_labels(c.text);
    ASSERT_FALSE(read.has_value()) << c.text;
    EXPECT_EQ(read.error().message(), c.message) << c.text;
    // These errors come from reading an already parsed value, not from parsing, so none of them
    // carries a position.
    EXPECT_FALSE(read.error().has_position()) << c.text;
  }
}

TEST(ExportSummaryResult, IsWrittenCompactlyWithItsKeysInOrder) {
  std::string out;
  json::Writer writer(out);
  // The fields are output folder, then class, teacher, room and on-call counts, matching the key
  // order expected below.
  write_json(writer, ExportSummary{"/home/ana/Institut Nord 2025-03-05", 12, 30, 20, 1});
  EXPECT_EQ(out, R"({"outputDir":"/home/ana/Institut Nord 2025-03-05","classCount":12,"teacherCount":30,)"
                 R"("roomCount":20,"onCallCount":1})");
}

TEST(ExportErrorText, NamesTheKindBeforeTheMessage) {
  EXPECT_EQ(ExportError::io("Permission denied").to_string(), "io error: Permission denied");
  EXPECT_EQ(ExportError::render("out of memory").to_string(), "render error: out of memory");
}

TEST(ExportDateText, IsTheUtcCalendarDate) {
  using quorvel_common::DateTime;
  using quorvel_common::TimeOfDay;
  // A zero offset leaves the date as given.
  EXPECT_EQ(ExportDate::utc_date_of(DateTime{2025, 3, 5, TimeOfDay::hm(10, 0), 0}).text(), "2025-03-05");
  // 00:30 in a zone two hours ahead is still the day before in UTC.
  EXPECT_EQ(ExportDate::utc_date_of(DateTime{2025, 3, 1, TimeOfDay::hm(0, 30), 7200}).text(), "2025-02-28");
  // A year below 1000 is zero-padded to four digits.
  EXPECT_EQ((ExportDate{987, 1, 9}).text(), "0987-01-09");
}

}  // namespace
