#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "application/dto/event_log_entry.hpp"
#include "application/dto/roster_list_entry.hpp"
#include "application/dto/school_detail.hpp"
#include "application/event_store/event_store.hpp"
#include "application/exporter/export_labels.hpp"
#include "application/exporter/export_summary.hpp"
#include "application/history/history_entry.hpp"
#include "application/repository/roster_store.hpp"
#include "application/roster/roster_repair.hpp"
#include "application/roster/roster_solution.hpp"
#include "application/roster_edit/roster_edit_command.hpp"
#include "application/roster_edit/roster_edit_outcome.hpp"
#include "application/rostering/weekly_rostering_args.hpp"
#include "application/seed/seed_defect.hpp"
#include "application/service/service_error.hpp"
#include "application/service/service_sources.hpp"
#include "application/validation/validation_issue.hpp"
#include "common/result.hpp"
#include "common/uuid.hpp"
#include "domain/school/bell_schedule.hpp"
#include "domain/school/events/school_event.hpp"
#include "domain/school/school.hpp"

namespace quorvel_application::exporter {
class RosterExporter;
}

namespace quorvel_application::service {

using quorvel_application::dto::EventLogEntryDto;
using quorvel_application::dto::RosterListEntry;
using quorvel_application::dto::SchoolDetail;
using quorvel_application::dto::SchoolSummary;
using quorvel_application::event_store::EventStore;
using quorvel_application::history::HistoryEntryDto;
using quorvel_application::repository::RosterStore;
using quorvel_application::roster::RosterRepair;
using quorvel_application::roster::RosterSolution;
using quorvel_application::roster_edit::RosterEditCommand;
using quorvel_application::roster_edit::RosterEditOutcome;
using quorvel_application::rostering::WeeklyRosteringArgs;
using quorvel_application::validation::ValidationIssue;
using quorvel_common::TimeOfDay;
using quorvel_domain::SubjectColor;
using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::DayOfWeek;
using quorvel_domain::school::ElectiveSubjectAssignment;
using quorvel_domain::school::FollowsMember;
using quorvel_domain::school::RosteringObjectives;
using quorvel_domain::school::RosterPin;
using quorvel_domain::school::School;
using quorvel_domain::school::SimultaneousMember;
using quorvel_domain::school::SlotIdentifierSource;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::events::SchoolEvent;

// Every change made through the service, to a school or to a roster, is
// recorded under this actor.
inline constexpr std::string_view kServiceActor = "local";

// The optimizer's input and the school version it was built from.
struct PinnedRosteringArgs {
  WeeklyRosteringArgs args;
  std::uint64_t version = 0;
};

// Why start-up could not seed the demo school: a store failure, reported
// like any other, or demo tables that a School command refused, which is a
// defect of the program.
using SeedError = std::variant<ServiceError, seed::SeedDefect>;

// The one facade every command of the interface goes through. It owns its
// ports and keeps no other state: each call loads what it needs, works on
// its own copy of the school and either appends one event or changes
// nothing. Methods are const and may run on several threads at once; the
// stores serialise their writes and refuse an event built on a version
// that is no longer the head, so of two changes built from the same load
// the second fails with the version-conflict text. No school is cached.
class SchoolService {
 public:
  SchoolService(std::shared_ptr<EventStore> events, std::shared_ptr<RosterStore> rosters,
                std::shared_ptr<exporter::RosterExporter> exporter, ServiceSources sources = {});

  // ---- Schools and their event log ----
  // The schools themselves (school_lifecycle.cpp).
  // A new school with default objectives at version 0 (no event).
  ServiceResult<SchoolSummary> create_school(const std::string& name) const;
  // The source's whole state under a new identifier, with an empty log.
  ServiceResult<SchoolSummary> copy_school(const Uuid& source_id, const std::string& name) const;
  ServiceResult<SchoolDetail> rename_school(const Uuid& school_id, const std::string& name) const;
  ServiceResult<std::vector<SchoolSummary>> list_schools() const;
  ServiceResult<SchoolDetail> get_school(const Uuid& school_id) const;
  // The school, then its rosters.
  ServiceResult<void> delete_school(const Uuid& school_id) const;

  // Their history (school_history.cpp).
  // Newest first; versions below `before_version`; at most `limit`.
  ServiceResult<std::vector<EventLogEntryDto>> list_history(const Uuid& school_id,
                                                            std::optional<std::uint64_t> before_version,
                                                            std::optional<std::size_t> limit) const;
  // The same page described against the school before each event, joined
  // with the result summaries of the versions it produced.
  ServiceResult<std::vector<HistoryEntryDto>> describe_history(const Uuid& school_id,
                                                               std::optional<std::uint64_t> before_version,
                                                               std::optional<std::size_t> limit) const;
  // The school as it was at `version` (the latest state above the head).
  ServiceResult<SchoolDetail> preview_version(const Uuid& school_id, std::uint64_t version) const;
  // One more event, "stateRestored", whose state is that of `target`.
  ServiceResult<SchoolDetail> revert_to(const Uuid& school_id, std::uint64_t target) const;

  // ---- Rostering input and saved rosters ----
  ServiceResult<std::vector<ValidationIssue>> validate_for_rostering(const Uuid& school_id) const;
  ServiceResult<PinnedRosteringArgs> build_rostering_args_pinned(const Uuid& school_id) const;
  ServiceResult<WeeklyRosteringArgs> build_rostering_args(const Uuid& school_id) const;
  // Stores a solve as the saved roster and as the roster of its version
  // (at most the head version), and records its summary.
  ServiceResult<RosterSolution> save_roster(const Uuid& school_id, const RosterSolution& solution) const;
  ServiceResult<std::optional<RosterSolution>> get_roster(const Uuid& school_id) const;
  // A version rebuilt from its genesis and edit log.
  ServiceResult<std::optional<RosterSolution>> get_roster_at(const Uuid& school_id, std::uint64_t version) const;
  // The same, which also becomes the saved roster.
  ServiceResult<std::optional<RosterSolution>> open_roster_version(const Uuid& school_id, std::uint64_t version) const;
  // Every roster record of the school.
  ServiceResult<void> delete_roster(const Uuid& school_id) const;
  // The version, and the saved roster when it is that version.
  ServiceResult<void> delete_roster_version(const Uuid& school_id, std::uint64_t version) const;
  // One entry per stored version with a summary, highest version first.
  ServiceResult<std::vector<RosterListEntry>> list_roster_summaries(const Uuid& school_id) const;

  // ---- Manual roster edits ----
  // The warnings the edit would raise; writes nothing.
  ServiceResult<std::vector<ValidationIssue>> preview_roster_edit(const Uuid& school_id, std::uint64_t version,
                                                                  const RosterEditCommand& command) const;
  // Applies and records the edit; the edited version becomes the saved
  // roster. The warnings describe the roster before the edit.
  ServiceResult<RosterEditOutcome> edit_roster(const Uuid& school_id, std::uint64_t version,
                                               const RosterEditCommand& command) const;

  // ---- Editing a school ----
  // One paragraph per command family, its methods in the service file of
  // the family's name. Each method records one event built from its
  // arguments as received (names untrimmed unless said otherwise, lists in
  // the order given, duplicates kept) and answers the changed school; a
  // refused check or command records nothing. Methods that check a name
  // refuse one that is empty once trimmed before anything is read. New
  // entities take their identifier from the service's source after the
  // checks.

  // Departments.
  ServiceResult<SchoolDetail> add_department(const Uuid& school_id, const std::string& name) const;
  ServiceResult<SchoolDetail> rename_department(const Uuid& school_id, const Uuid& department_id,
                                                const std::string& new_name) const;
  ServiceResult<SchoolDetail> remove_department(const Uuid& school_id, const Uuid& department_id) const;

  // Subjects. Subject names are the domain's to judge.
  ServiceResult<SchoolDetail> add_subject(const Uuid& school_id, const std::string& name) const;
  // A subject with its code (trimmed; blank is none), colour and department
  // in one event, or no subject at all.
  ServiceResult<SchoolDetail> create_subject(const Uuid& school_id, const std::string& name,
                                             const std::optional<std::string>& code,
                                             const std::optional<std::string>& color,
                                             const std::optional<Uuid>& department_id) const;
  ServiceResult<SchoolDetail> rename_subject(const Uuid& school_id, const Uuid& subject_id,
                                             const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_subject_code(const Uuid& school_id, const Uuid& subject_id,
                                               const std::string& code) const;
  ServiceResult<SchoolDetail> set_subject_color(const Uuid& school_id, const Uuid& subject_id,
                                                const std::string& color) const;
  ServiceResult<SchoolDetail> set_subject_department(const Uuid& school_id, const Uuid& subject_id,
                                                     const std::optional<Uuid>& department_id) const;
  ServiceResult<SchoolDetail> remove_subject(const Uuid& school_id, const Uuid& subject_id) const;

  // Teachers. Identity cards and full names are the domain's to judge.
  ServiceResult<SchoolDetail> add_teacher(const Uuid& school_id, const std::string& id_card,
                                          const std::string& full_name) const;
  ServiceResult<SchoolDetail> rename_teacher(const Uuid& school_id, const Uuid& teacher_id,
                                             const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_teacher_id_card(const Uuid& school_id, const Uuid& teacher_id,
                                                  const std::string& id_card) const;
  ServiceResult<SchoolDetail> set_teacher_department(const Uuid& school_id, const Uuid& teacher_id,
                                                     const std::optional<Uuid>& department_id) const;
  ServiceResult<SchoolDetail> set_teacher_turn_on_call(const Uuid& school_id, const Uuid& teacher_id,
                                                       const Uuid& turn_id, std::int32_t count) const;
  ServiceResult<SchoolDetail> remove_teacher(const Uuid& school_id, const Uuid& teacher_id) const;

  // Rooms. Room names reach the domain untrimmed and unchecked on adding.
  ServiceResult<SchoolDetail> add_room(const Uuid& school_id, const std::string& name, std::int32_t capacity,
                                       const std::vector<Uuid>& subject_ids) const;
  ServiceResult<SchoolDetail> rename_room(const Uuid& school_id, const Uuid& room_id,
                                          const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_room_capacity(const Uuid& school_id, const Uuid& room_id,
                                                std::int32_t capacity) const;
  ServiceResult<SchoolDetail> set_room_subjects(const Uuid& school_id, const Uuid& room_id,
                                                const std::vector<Uuid>& subject_ids) const;
  ServiceResult<SchoolDetail> remove_room(const Uuid& school_id, const Uuid& room_id) const;

  // Turns. Their names are stored and recorded trimmed.
  ServiceResult<SchoolDetail> add_turn(const Uuid& school_id, const std::string& name) const;
  ServiceResult<SchoolDetail> rename_turn(const Uuid& school_id, const Uuid& turn_id,
                                          const std::string& new_name) const;
  ServiceResult<SchoolDetail> reorder_turns(const Uuid& school_id, const std::vector<Uuid>& ordered_ids) const;
  ServiceResult<SchoolDetail> remove_turn(const Uuid& school_id, const Uuid& turn_id) const;

  // The bell schedule. Times arrive as the interface's "H:M" texts and are
  // refused before the load when they do not read.
  ServiceResult<SchoolDetail> add_time_slot(const Uuid& school_id, DayOfWeek day_of_week, const std::string& start_time,
                                            const std::string& end_time, std::int32_t on_call_teachers_required,
                                            SlotKind kind) const;
  // One slot on each listed day where it overlaps nothing; the event
  // records the identifiers of the slots made.
  ServiceResult<SchoolDetail> add_time_slot_to_days(const Uuid& school_id, const std::vector<DayOfWeek>& days,
                                                    const std::string& start_time, const std::string& end_time,
                                                    std::int32_t on_call_teachers_required, SlotKind kind) const;
  // Each target day's slots replaced by copies of `from_day`'s.
  ServiceResult<SchoolDetail> copy_day_time_slots(const Uuid& school_id, DayOfWeek from_day,
                                                  const std::vector<DayOfWeek>& to_days) const;
  ServiceResult<SchoolDetail> set_time_slot_on_call_teachers_required(const Uuid& school_id, const Uuid& time_slot_id,
                                                                      std::int32_t on_call_teachers_required) const;
  ServiceResult<SchoolDetail> set_time_slot_turn(const Uuid& school_id, const Uuid& time_slot_id,
                                                 const std::optional<Uuid>& turn_id) const;
  ServiceResult<SchoolDetail> set_time_slots_turn(const Uuid& school_id, const std::vector<Uuid>& time_slot_ids,
                                                  const std::optional<Uuid>& turn_id) const;
  ServiceResult<SchoolDetail> remove_time_slot(const Uuid& school_id, const Uuid& time_slot_id) const;

  // Complementary activities.
  ServiceResult<SchoolDetail> add_complementary_activity(const Uuid& school_id, const std::string& name) const;
  // An activity with every detail in one event, or no activity at all.
  // With `all_teachers` every teacher takes part, whatever `teacher_ids`
  // says (the event keeps both).
  ServiceResult<SchoolDetail> create_complementary_activity(const Uuid& school_id, const std::string& name,
                                                            const std::optional<std::string>& code,
                                                            const std::optional<std::string>& color,
                                                            std::int32_t weekly_hours, bool all_teachers,
                                                            const std::vector<Uuid>& teacher_ids, bool together,
                                                            bool counts_as_teaching_load) const;
  ServiceResult<SchoolDetail> rename_complementary_activity(const Uuid& school_id, const Uuid& activity_id,
                                                            const std::string& name) const;
  ServiceResult<SchoolDetail> set_complementary_activity_code(const Uuid& school_id, const Uuid& activity_id,
                                                              const std::string& code) const;
  ServiceResult<SchoolDetail> set_complementary_activity_color(const Uuid& school_id, const Uuid& activity_id,
                                                               const std::string& color) const;
  ServiceResult<SchoolDetail> set_complementary_activity_weekly_hours(const Uuid& school_id, const Uuid& activity_id,
                                                                      std::int32_t weekly_hours) const;
  ServiceResult<SchoolDetail> set_complementary_activity_participants(const Uuid& school_id, const Uuid& activity_id,
                                                                      bool all_teachers,
                                                                      const std::vector<Uuid>& teacher_ids) const;
  ServiceResult<SchoolDetail> set_complementary_activity_scheduling(const Uuid& school_id, const Uuid& activity_id,
                                                                    bool together) const;
  ServiceResult<SchoolDetail> set_complementary_activity_counts_as_teaching_load(const Uuid& school_id,
                                                                                 const Uuid& activity_id,
                                                                                 bool counts_as_teaching_load) const;
  ServiceResult<SchoolDetail> remove_complementary_activity(const Uuid& school_id, const Uuid& activity_id) const;

  // Roster pins. The list forms refuse an empty list before the load and
  // apply every pin of the list or none.
  ServiceResult<SchoolDetail> pin_roster_slot(const Uuid& school_id, const RosterPin& pin) const;
  ServiceResult<SchoolDetail> pin_roster_slots(const Uuid& school_id, const std::vector<RosterPin>& pins) const;
  ServiceResult<SchoolDetail> unpin_roster_slot(const Uuid& school_id, const RosterPin& pin) const;
  ServiceResult<SchoolDetail> unpin_roster_slots(const Uuid& school_id, const std::vector<RosterPin>& pins) const;
  ServiceResult<SchoolDetail> clear_roster_pins(const Uuid& school_id) const;

  // Class groups. Their names reach the domain untrimmed and unchecked on
  // adding.
  ServiceResult<SchoolDetail> add_class_group(const Uuid& school_id, const std::string& name,
                                              std::int32_t number_of_students) const;
  ServiceResult<SchoolDetail> rename_class_group(const Uuid& school_id, const Uuid& class_group_id,
                                                 const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_class_group_size(const Uuid& school_id, const Uuid& class_group_id,
                                                   std::int32_t number_of_students) const;
  ServiceResult<SchoolDetail> set_class_group_preferred_room(const Uuid& school_id, const Uuid& class_group_id,
                                                             const std::optional<Uuid>& room_id) const;
  ServiceResult<SchoolDetail> remove_class_group(const Uuid& school_id, const Uuid& class_group_id) const;

  // Weekly requirements and the teachers that give them: set one by one,
  // copied from a class group, or cleared in the whole school.
  ServiceResult<SchoolDetail> assign_weekly_subject_requirement(const Uuid& school_id, const Uuid& class_group_id,
                                                                const Uuid& subject_id,
                                                                std::int32_t weekly_slots) const;
  ServiceResult<SchoolDetail> remove_weekly_subject_requirement(const Uuid& school_id, const Uuid& class_group_id,
                                                                const Uuid& subject_id) const;
  ServiceResult<SchoolDetail> set_subject_requirement_block_pattern(const Uuid& school_id, const Uuid& class_group_id,
                                                                    const Uuid& subject_id,
                                                                    const BlockPattern& block_pattern) const;
  ServiceResult<SchoolDetail> assign_teacher_to_class_group(const Uuid& school_id, const Uuid& class_group_id,
                                                            const Uuid& subject_id, const Uuid& teacher_id) const;
  ServiceResult<SchoolDetail> remove_teacher_from_class_group(const Uuid& school_id, const Uuid& class_group_id,
                                                              const Uuid& teacher_id) const;
  ServiceResult<SchoolDetail> remove_teacher_from_class_group_subject(const Uuid& school_id, const Uuid& class_group_id,
                                                                      const Uuid& subject_id) const;
  ServiceResult<SchoolDetail> assign_co_teacher_to_class_group(const Uuid& school_id, const Uuid& class_group_id,
                                                               const Uuid& subject_id, const Uuid& co_teacher_id) const;
  ServiceResult<SchoolDetail> remove_co_teacher_from_class_group(const Uuid& school_id, const Uuid& class_group_id,
                                                                 const Uuid& subject_id) const;
  ServiceResult<SchoolDetail> copy_class_group_assignments(const Uuid& school_id, const Uuid& from_class_group_id,
                                                           const std::vector<Uuid>& to_class_group_ids) const;
  ServiceResult<SchoolDetail> clear_class_assignments(const Uuid& school_id) const;

  // Slot availability: the slots class groups cannot have and the slots
  // teachers would rather not have.
  ServiceResult<SchoolDetail> block_class_group_slot(const Uuid& school_id, const Uuid& class_group_id,
                                                     const Uuid& time_slot_id) const;
  ServiceResult<SchoolDetail> unblock_class_group_slot(const Uuid& school_id, const Uuid& class_group_id,
                                                       const Uuid& time_slot_id) const;
  ServiceResult<SchoolDetail> set_class_group_slot_blocks(const Uuid& school_id, const Uuid& class_group_id,
                                                          const std::vector<Uuid>& time_slot_ids, bool blocked) const;
  ServiceResult<SchoolDetail> set_teacher_slot_avoidance(const Uuid& school_id, const Uuid& teacher_id,
                                                         const Uuid& time_slot_id,
                                                         TeacherSlotAvoidanceLevel level) const;
  // Every listed slot at `level`, or cleared without one.
  ServiceResult<SchoolDetail> set_teacher_slot_avoidances(const Uuid& school_id, const Uuid& teacher_id,
                                                          const std::vector<Uuid>& time_slot_ids,
                                                          const std::optional<TeacherSlotAvoidanceLevel>& level) const;
  ServiceResult<SchoolDetail> clear_teacher_slot_avoidance(const Uuid& school_id, const Uuid& teacher_id,
                                                           const Uuid& time_slot_id) const;

  // Elective blocks. Participants reach the domain as a set; the event
  // keeps the list as received.
  ServiceResult<SchoolDetail> add_elective_block(const Uuid& school_id, const std::string& name,
                                                 const std::vector<ElectiveSubjectAssignment>& subject_assignments,
                                                 const std::vector<Uuid>& participating_class_group_ids,
                                                 std::int32_t weekly_slots_required) const;
  ServiceResult<SchoolDetail> rename_elective_block(const Uuid& school_id, const Uuid& block_id,
                                                    const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_elective_block_subjects(
      const Uuid& school_id, const Uuid& block_id,
      const std::vector<ElectiveSubjectAssignment>& subject_assignments) const;
  ServiceResult<SchoolDetail> set_elective_block_participants(
      const Uuid& school_id, const Uuid& block_id, const std::vector<Uuid>& participating_class_group_ids) const;
  ServiceResult<SchoolDetail> set_elective_block_weekly_slots(const Uuid& school_id, const Uuid& block_id,
                                                              std::int32_t weekly_slots_required) const;
  ServiceResult<SchoolDetail> set_elective_block_block_pattern(const Uuid& school_id, const Uuid& block_id,
                                                               const BlockPattern& block_pattern) const;
  ServiceResult<SchoolDetail> set_elective_block_subject_teacher(const Uuid& school_id, const Uuid& block_id,
                                                                 const Uuid& subject_id,
                                                                 const std::optional<Uuid>& teacher_id) const;
  ServiceResult<SchoolDetail> assign_co_teacher_to_elective_subject(const Uuid& school_id, const Uuid& block_id,
                                                                    const Uuid& subject_id,
                                                                    const Uuid& co_teacher_id) const;
  ServiceResult<SchoolDetail> remove_co_teacher_from_elective_subject(const Uuid& school_id, const Uuid& block_id,
                                                                      const Uuid& subject_id) const;
  ServiceResult<SchoolDetail> remove_elective_block(const Uuid& school_id, const Uuid& block_id) const;

  // Simultaneous and follows groups. Members are passed on in the order
  // given, duplicates included: the rules about them are the domain's.
  ServiceResult<SchoolDetail> add_simultaneous_group(const Uuid& school_id, const std::string& name,
                                                     const std::vector<SimultaneousMember>& members) const;
  ServiceResult<SchoolDetail> rename_simultaneous_group(const Uuid& school_id, const Uuid& group_id,
                                                        const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_simultaneous_group_members(const Uuid& school_id, const Uuid& group_id,
                                                             const std::vector<SimultaneousMember>& members) const;
  ServiceResult<SchoolDetail> set_simultaneous_group_pattern(const Uuid& school_id, const Uuid& group_id,
                                                             const BlockPattern& block_pattern) const;
  ServiceResult<SchoolDetail> remove_simultaneous_group(const Uuid& school_id, const Uuid& group_id) const;
  ServiceResult<SchoolDetail> add_follows_group(const Uuid& school_id, const std::string& name,
                                                const FollowsMember& before, const FollowsMember& after,
                                                bool allow_break) const;
  ServiceResult<SchoolDetail> rename_follows_group(const Uuid& school_id, const Uuid& group_id,
                                                   const std::string& new_name) const;
  ServiceResult<SchoolDetail> set_follows_group_members(const Uuid& school_id, const Uuid& group_id,
                                                        const FollowsMember& before, const FollowsMember& after) const;
  ServiceResult<SchoolDetail> set_follows_group_allow_break(const Uuid& school_id, const Uuid& group_id,
                                                            bool allow_break) const;
  ServiceResult<SchoolDetail> remove_follows_group(const Uuid& school_id, const Uuid& group_id) const;

  // Rostering objectives: the school stores them narrowed, the event keeps
  // them as received.
  ServiceResult<SchoolDetail> set_rostering_objectives(const Uuid& school_id,
                                                       const RosteringObjectives& objectives) const;

  // ---- Applying a repair ----
  // Makes one suggested repair through the editing methods above, each
  // recording its own event, and answers the school after the last one.
  // Not atomic: rooms added before a later one fails stay.
  ServiceResult<SchoolDetail> apply_roster_repair(const Uuid& school_id, const RosterRepair& repair) const;

  // ---- Export ----
  // Writes the saved roster as PDF timetables into a dated folder inside
  // `output_dir`, laid out on the school as it was at the roster's version.
  // Reads only; "no roster to export" when none is saved.
  ServiceResult<exporter::ExportSummary> export_roster_pdfs(const Uuid& school_id, const std::string& output_dir,
                                                            exporter::ExportLabels labels) const;

  // ---- The demo school ----
  // Called once at start-up, before any command is served: unless a school
  // with the demo school's identifier is stored, stores the demo school
  // with its made-up history and rosters. A stored demo school is left as
  // the user left it, whatever its state; one the user deleted comes back.
  quorvel_common::Result<void, SeedError> seed_default_school_if_missing() const;

 private:
  // Tests record events of every kind through the frame itself.
  friend class SchoolServiceTestAccess;

  // ---- The frame every changing method is made of ----
  // The change a method makes to a loaded school: it runs the school's
  // command or commands and returns the event that records them, built
  // from the method's arguments, or the first refusal.
  using Change = std::function<quorvel_common::Result<SchoolEvent, quorvel_domain::DomainError>(School&)>;

  // Loads the school at its head version N, makes the change, and appends
  // its event at N + 1 with a new identifier, the time, the actor "local"
  // and the state after it; answers the changed school.
  ServiceResult<SchoolDetail> mutate(const Uuid& school_id, const Change& change) const;
  // The mutation whose command is the one `event` records (School::apply):
  // what most methods are.
  ServiceResult<SchoolDetail> record(const Uuid& school_id, SchoolEvent event) const;
  // "name is required" when the name is empty once trimmed of white space.
  static ServiceResult<void> require_name(std::string_view name);
  // The domain's colour refusal when `text` is not a colour.
  static ServiceResult<SubjectColor> parse_color(std::string_view text);
  // An optional code trimmed of white space; a blank one is none. Letter
  // case and the code rules are the domain's.
  static std::optional<std::string> resolve_optional_code(const std::optional<std::string>& code);
  // Both texts as times of day, the start checked first.
  struct SlotTimes {
    TimeOfDay start;
    TimeOfDay end;
  };
  static ServiceResult<SlotTimes> parse_slot_times(std::string_view start_time, std::string_view end_time);
  // "no pins given" for an empty list.
  static ServiceResult<void> require_pins(const std::vector<RosterPin>& pins);
  // A new identifier from the service's source.
  Uuid new_id() const;
  // The identifiers of the slots a bulk bell-schedule command creates,
  // drawn from the service's source and collected in `generated` for the
  // event.
  SlotIdentifierSource slot_identifiers(std::vector<Uuid>& generated) const;

  std::shared_ptr<EventStore> events_;
  std::shared_ptr<RosterStore> rosters_;
  // Only the export use case reaches it.
  std::shared_ptr<exporter::RosterExporter> exporter_;
  ServiceSources sources_;
};

}  // namespace quorvel_application::service
