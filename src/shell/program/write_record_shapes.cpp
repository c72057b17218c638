// Writes the keys of every record that crosses to the page, read from the
// records' own field lists, to the file named by its one argument. The
// interface's tests hold its hand-written types (ui/src/commands/records.ts)
// against this file, so a key renamed here and not there fails them.
//
// The file is one object: a record's name maps to {"keys": {key: nested}},
// a union's name to {"tagKey": "kind", "variants": {tag: {key: nested}}};
// `nested` names the record or union a key holds (through lists, optionals
// and text-keyed maps), or is null for a plain value.

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/dto/elective_subject_assignment_dto.hpp"
#include "application/dto/event_log_entry.hpp"
#include "application/dto/group_member_dto.hpp"
#include "application/dto/roster_list_entry.hpp"
#include "application/dto/school_detail.hpp"
#include "application/exporter/export_labels.hpp"
#include "application/exporter/export_summary.hpp"
#include "application/history/history_entry.hpp"
#include "application/optimizer/roster_activity.hpp"
#include "application/optimizer/roster_progress.hpp"
#include "application/roster/roster_result_summary.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "application/roster_edit/roster_edit_outcome.hpp"
#include "application/validation/validation_issue.hpp"
#include "common/json/record.hpp"

namespace {

namespace json = quorvel_common::json;

template <typename T>
struct Element {
  using type = T;
};
template <typename T>
struct Element<std::optional<T>> : Element<T> {};
template <typename T>
struct Element<std::vector<T>> : Element<T> {};
template <typename T>
struct Element<std::map<std::string, T>> : Element<T> {};

class Shapes {
 public:
  // The name of the record or union `T` holds, after writing its shape and
  // the shapes it holds; null for a plain value.
  template <typename T>
  nlohmann::json name_of() {
    using E = typename Element<T>::type;
    if constexpr (json::Union<E>) {
      const std::string name(E::kSpelling.union_name);
      if (!all_.contains(name)) {
        all_[name] = nullptr;  // a union that holds itself stops here
        nlohmann::json variants = nlohmann::json::object();
        add_variants<E>(variants, std::make_index_sequence<std::variant_size_v<typename E::Variant>>());
        all_[name] = {{"tagKey", E::kSpelling.tag_key}, {"variants", std::move(variants)}};
      }
      return name;
    } else if constexpr (json::Record<E>) {
      const std::string name(E::kRecordName);
      if (!all_.contains(name)) {
        all_[name] = nullptr;
        all_[name] = {{"keys", keys_of<E>()}};
      }
      return name;
    } else {
      return nullptr;
    }
  }

  const nlohmann::json& all() const { return all_; }

 private:
  class KeyList {
   public:
    KeyList(Shapes& shapes, nlohmann::json& keys) : shapes_(shapes), keys_(keys) {}
    template <typename T, typename Form = json::OwnForm>
    void required(std::string_view key, const T&, Form = {}) {
      keys_[std::string(key)] = shapes_.name_of<T>();
    }
    template <typename T, typename Form = json::OwnForm>
    void defaulted(std::string_view key, const T& member, Form form = {}) {
      required(key, member, form);
    }
    template <typename T, typename Form = json::OwnForm>
    void field(std::string_view key, const T& member, Form form = {}) {
      required(key, member, form);
    }
    template <typename T, typename Form = json::OwnForm>
    void optional(std::string_view key, const T& member, Form form = {}) {
      required(key, member, form);
    }

   private:
    Shapes& shapes_;
    nlohmann::json& keys_;
  };

  // No record is built (some have no default): the field list only names
  // the members, and KeyList never reads them.
  template <typename R>
  union Unbuilt {
    Unbuilt() {}
    ~Unbuilt() {}
    R record;
  };

  template <typename R>
  nlohmann::json keys_of() {
    nlohmann::json keys = nlohmann::json::object();
    KeyList list(*this, keys);
    const Unbuilt<R> unbuilt;
    R::fields(unbuilt.record, list);
    return keys;
  }

  template <typename U, std::size_t... I>
  void add_variants(nlohmann::json& variants, std::index_sequence<I...>) {
    ((variants[std::string(std::variant_alternative_t<I, typename U::Variant>::kTag)] =
          keys_of<std::variant_alternative_t<I, typename U::Variant>>()),
     ...);
  }

  nlohmann::json all_ = nlohmann::json::object();
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <record-shapes.json>\n", argv[0]);
    return 2;
  }
  namespace app = quorvel_application;
  Shapes shapes;
  shapes.name_of<app::dto::SchoolDetail>();
  shapes.name_of<app::dto::SchoolSummary>();
  shapes.name_of<app::dto::ElectiveSubjectAssignmentDto>();
  shapes.name_of<app::dto::SimultaneousMemberDto>();
  shapes.name_of<app::dto::FollowsMemberDto>();
  shapes.name_of<app::dto::EventLogEntryDto>();
  shapes.name_of<app::dto::RosterListEntry>();
  shapes.name_of<app::history::HistoryEntryDto>();
  shapes.name_of<app::roster::RosterResultSummary>();
  shapes.name_of<app::roster::RosterSolution>();
  shapes.name_of<app::validation::ValidationReport>();
  shapes.name_of<app::roster_edit::RosterEditCommand>();
  shapes.name_of<app::roster_edit::RosterEditOutcome>();
  shapes.name_of<app::exporter::ExportLabels>();
  shapes.name_of<app::exporter::ExportSummary>();
  shapes.name_of<app::optimizer::RosterProgress>();
  shapes.name_of<app::optimizer::RosterActivity>();

  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << shapes.all().dump(2) << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
