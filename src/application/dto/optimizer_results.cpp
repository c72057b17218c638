/*
 * Turns solver reports, rosters and exploration answers into compact JSON strings, each written by
 * a json::Writer into a new local string. The single-value functions share compact_text, and an
 * empty optional roster gives the JSON literal null instead.
 */
#include "application/dto/optimizer_results.hpp"

#include "common/json/writer.hpp"

namespace quorvel_application::dto {

namespace json = quorvel_common::json;

namespace {

template <typename T>
std::string compact_text(const T& value) {
  std::string text;
  json::Writer out(text);
  write_json(out, value);
  return text;
}

}  // namespace

std::string progress_message(const optimizer::RosterProgress& progress) { return compact_text(progress); }

std::string activity_message(const optimizer::RosterActivity& activity) { return compact_text(activity); }

std::string solution_result(const roster::RosterSolution& solution) { return compact_text(solution); }

std::string solution_result(const std::optional<roster::RosterSolution>& solution) {
  return solution ? solution_result(*solution) : std::string("null");
}

std::string alternatives_result(const std::vector<std::vector<roster::RosterRepair>>& alternatives) {
  std::string text;
  json::Writer out(text);
  out.begin_array();
  // One inner array per alternative, with its repairs in stored order, so an empty alternative
  // gives [] and an empty list of alternatives also gives [].
  for (const auto& repairs : alternatives) {
    out.begin_array();
    for (const roster::RosterRepair& repair : repairs) write_json(out, repair);
    out.end_array();
  }
  out.end_array();
  return text;
}

}  // namespace quorvel_application::dto
