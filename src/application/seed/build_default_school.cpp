/*
 * Builds a school by issuing School commands group by group from a set of tables, turning any
 * failed command into a SeedDefect that carries the step text and the command's error. Identifiers
 * are derived with demo_id from a kind prefix plus a name, so later steps recompute an identifier
 * from a name instead of storing it. DemoBuild holds the state the steps share: the school being
 * built, the slot lists, each subject's department, the teacher list and a running workload. run
 * calls the steps in a fixed order because later steps read what earlier ones added, and teachers
 * are chosen by least_loaded, which keeps each within kWeeklyTeachingCap.
 */
#include "application/seed/build_default_school.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "application/seed/demo_identity.hpp"

namespace quorvel_application::seed {

namespace {

using quorvel_domain::school::BlockPattern;
using quorvel_domain::school::ClassGroup;
using quorvel_domain::school::CommandResult;
using quorvel_domain::school::ComplementaryScheduling;
using quorvel_domain::school::ElectiveSubjectAssignment;
using quorvel_domain::school::SimultaneousMember;
using quorvel_domain::school::SlotKind;
using quorvel_domain::school::TeacherSlotAvoidanceLevel;
using quorvel_domain::school::TimeSlot;

// The bell schedule is laid out over these five days only; block_last_lessons sizes its per-day
// array from this count.
constexpr std::array<DayOfWeek, 5> kSchoolDays = {DayOfWeek::Monday, DayOfWeek::Tuesday, DayOfWeek::Wednesday,
                                                  DayOfWeek::Thursday, DayOfWeek::Friday};

Uuid department_id(std::string_view name) { return demo_id(fmt::format("department:{}", name)); }
Uuid subject_id(std::string_view name) { return demo_id(fmt::format("subject:{}", name)); }
Uuid room_id(std::string_view name) { return demo_id(fmt::format("room:{}", name)); }
Uuid class_group_id(std::string_view name) { return demo_id(fmt::format("class_group:{}", name)); }
Uuid elective_id(std::string_view name) { return demo_id(fmt::format("elective:{}", name)); }

// Pairing the step text with the command's own error lets a defect show both which command failed
// and why.
SeedResult<void> expect(const CommandResult& outcome, std::string_view step) {
  if (outcome) return {};
  return quorvel_common::unexpected(SeedDefect{std::string(step), outcome.error()});
}

// The rule behind both the choice of a teacher and of a co-teacher, which
// leaves the requirement's own teacher out.
std::optional<Uuid> least_loaded(const std::vector<DemoTeacherEntry>& teachers, const Uuid& department_id,
                                 const TeacherWorkload& workload, std::int32_t hours, std::int32_t cap,
                                 const std::optional<Uuid>& left_out) {
  // Scans in list order; a teacher missing from the workload map counts as zero load.
  std::optional<Uuid> choice;
  std::int64_t choice_load = 0;
  for (const DemoTeacherEntry& teacher : teachers) {
    // Comparing against an empty left_out is always false, so with std::nullopt no teacher is left
    // out.
    if (teacher.department_id != department_id || teacher.id == left_out) continue;
    const auto found = workload.find(teacher.id);
    const std::int64_t load = found == workload.end() ? 0 : found->second;
    // The sum is taken in 64 bits. Example with cap 22 and 4 hours: a load of 18 fits exactly, a
    // load of 20 (24 > 22) is skipped.
    if (load + hours > cap) continue;
    // Strict less-than keeps the earlier teacher on a tie: loads 18, 10, 10 pick the second entry.
    if (!choice || load < choice_load) {
      choice = teacher.id;
      choice_load = load;
    }
  }
  return choice;
}

// The working state of one build, discarded with it.
class DemoBuild {
 public:
  // tables_ is only a reference, so the tables must outlive the build; build_school satisfies this
  // by running a temporary in one expression.
  explicit DemoBuild(const DemoTables& tables)
      : tables_(tables), school_(kDemoSchoolId, std::string(kDemoSchoolName)) {}

  // Rvalue-qualified because it moves school_ out at the end. The order matters: specialised rooms
  // name subjects, turns take the slot lists just built, picking teachers needs teachers_ and
  // workload_ filled, and co-teachers, patterns, simultaneous groups and blocked slots look up
  // class groups and electives already added. A step that fails ends the run with its defect.
  SeedResult<School> run() && {
    QUORVEL_TRY(add_departments());
    QUORVEL_TRY(add_subjects());
    QUORVEL_TRY(add_bell_schedule());
    QUORVEL_TRY(add_turns());
    QUORVEL_TRY(add_rooms());
    QUORVEL_TRY(add_teachers());
    QUORVEL_TRY(add_class_groups());
    QUORVEL_TRY(add_elective_blocks());
    QUORVEL_TRY(set_block_patterns());
    QUORVEL_TRY(assign_class_group_co_teachers());
    QUORVEL_TRY(assign_elective_co_teacher());
    QUORVEL_TRY(set_preferred_room());
    QUORVEL_TRY(add_simultaneous_groups());
    QUORVEL_TRY(avoid_teacher_slots());
    QUORVEL_TRY(block_last_lessons());
    QUORVEL_TRY(add_complementary_activities());
    return std::move(school_);
  }

 private:
  SeedResult<void> add_departments() {
    for (const std::string& name : tables_.departments) {
      QUORVEL_TRY(expect(school_.add_department(department_id(name), name), "seed: add_department failed"));
    }
    return {};
  }

  SeedResult<void> add_subjects() {
    for (const DemoSubject& subject : tables_.subjects) {
      const Uuid id = subject_id(subject.name);
      QUORVEL_TRY(expect(school_.add_subject(id, subject.name), "seed: add_subject failed"));
      const Uuid department = department_id(subject.department);
      QUORVEL_TRY(expect(school_.set_subject_department(id, department), "seed: set_subject_department failed"));
      // Kept here so teacher picks can find a subject's department without reading back from the
      // school.
      subject_departments_[id] = department;
    }
    return {};
  }

  SeedResult<void> add_bell_schedule() {
    for (const DayOfWeek day : kSchoolDays) {
      for (const DemoSlotTimes& slot : tables_.class_slots) {
        const Uuid id = demo_class_slot_id(day, slot.start, slot.end);
        QUORVEL_TRY(expect(school_.add_time_slot_to_schedule(id, day, slot.start, slot.end, 1, SlotKind::Class),
                           "seed: add_time_slot_to_schedule failed"));
        // Filled day by day, in table order within a day, and handed to the class-hours turn as a
        // whole.
        class_slots_.push_back(id);
      }
      const Uuid recess = demo_recess_slot_id(day);
      QUORVEL_TRY(expect(
          school_.add_time_slot_to_schedule(recess, day, tables_.recess.start, tables_.recess.end, 3, SlotKind::Break),
          "seed: add recess break failed"));
      recess_slots_.push_back(recess);
    }
    return {};
  }

  SeedResult<void> add_turns() {
    // Both turns must exist before set_time_slots_turn can refer to their identifiers.
    QUORVEL_TRY(expect(school_.add_turn(class_hours_turn_, "Mañana"), "seed: add_turn (class hours) failed"));
    QUORVEL_TRY(expect(school_.add_turn(recess_turn_, "Recreo"), "seed: add_turn (recess) failed"));
    QUORVEL_TRY(expect(school_.set_time_slots_turn(class_slots_, class_hours_turn_),
                       "seed: set_time_slots_turn (class hours) failed"));
    return expect(school_.set_time_slots_turn(recess_slots_, recess_turn_),
                  "seed: set_time_slots_turn (recess) failed");
  }

  SeedResult<void> add_rooms() {
    // Names run "Aula 01", "Aula 02" and so on; set_preferred_room later finds its room by that
    // exact text. A count below 1 adds no general room.
    for (std::int32_t number = 1; number <= tables_.general_rooms; ++number) {
      const std::string name = fmt::format("Aula {:02}", number);
      QUORVEL_TRY(
          expect(school_.add_room(room_id(name), name, tables_.general_room_capacity, {}), "seed: add_room failed"));
    }
    for (const DemoRoom& room : tables_.specialised_rooms) {
      std::vector<Uuid> subjects;
      // Room subjects are given by name and only match subjects add_subjects created from the same
      // names.
      for (const std::string& subject : room.subjects) subjects.push_back(subject_id(subject));
      QUORVEL_TRY(expect(school_.add_room(room_id(room.name), room.name, room.capacity, subjects),
                         "seed: add_room (specialized) failed"));
    }
    return {};
  }

  SeedResult<void> add_teachers() {
    for (std::size_t i = 0; i < tables_.teachers.size(); ++i) {
      const DemoTeacher& row = tables_.teachers[i];
      // The identity card and hence the teacher identifier come from list position: index 0 gives
      // "T0001", index 11 gives "T0012".
      const std::string id_card = fmt::format("T{:04}", i + 1);
      const Uuid id = demo_id("teacher:" + id_card);
      const Uuid department = department_id(row.department);
      QUORVEL_TRY(expect(school_.add_teacher(id, id_card, row.display_name()), "seed: add_teacher failed"));
      QUORVEL_TRY(expect(school_.set_teacher_department(id, department), "seed: set_teacher_department failed"));
      // Indices 0, 3, 6 and so on go on call in the class-hours turn.
      if (i % 3 == 0) {
        QUORVEL_TRY(expect(school_.set_teacher_turn_on_call(id, class_hours_turn_, 2),
                           "seed: set_teacher_turn_on_call (class hours) failed"));
      }
      // Indices 1, 8, 15 and so on go on call in the recess turn.
      if (i % 7 == 1) {
        QUORVEL_TRY(expect(school_.set_teacher_turn_on_call(id, recess_turn_, 2),
                           "seed: set_teacher_turn_on_call (recess) failed"));
      }
      teachers_.push_back({id, department});
      // Every teacher starts at zero so each can be chosen by the first pick.
      workload_[id] = 0;
    }
    return {};
  }

  // Each class group completely, requirements in list order.
  SeedResult<void> add_class_groups() {
    for (const DemoLevel& level : tables_.levels) {
      for (const std::string& name : level.class_groups) {
        const Uuid group = class_group_id(name);
        QUORVEL_TRY(
            expect(school_.add_class_group(group, name, kStudentsPerClassGroup), "seed: add_class_group failed"));
        for (const DemoRequirement& requirement : level.requirements) {
          const Uuid subject = subject_id(requirement.subject);
          QUORVEL_TRY(expect(school_.assign_weekly_subject_requirement(group, subject, requirement.weekly_sessions),
                             "seed: assign_weekly_subject_requirement failed"));
          // pick fails the whole build when no teacher in the department has room, unlike the
          // co-teacher steps, which just skip.
          QUORVEL_TRY_ASSIGN(teacher, pick(subject, requirement.weekly_sessions));
          QUORVEL_TRY(expect(school_.assign_teacher_to_class_group(group, subject, teacher),
                             "seed: assign_teacher_to_class_group failed"));
          // Charged after the assignment succeeds, so each earlier requirement pushes later picks
          // toward less loaded colleagues.
          workload_[teacher] += requirement.weekly_sessions;
        }
      }
    }
    return {};
  }

  SeedResult<void> add_elective_blocks() {
    for (const DemoElective& block : tables_.electives) {
      std::vector<ElectiveSubjectAssignment> assignments;
      for (const std::string& name : block.subjects) {
        const Uuid subject = subject_id(name);
        // Each subject of a block gets its own teacher, charged the block's weekly slots; the
        // co-teacher slot is left empty here.
        QUORVEL_TRY_ASSIGN(teacher, pick(subject, block.weekly_slots));
        workload_[teacher] += block.weekly_slots;
        assignments.push_back({subject, teacher, std::nullopt});
      }
      std::set<Uuid> participants;
      for (const std::string& name : block.class_groups) participants.insert(class_group_id(name));
      QUORVEL_TRY(expect(school_.add_elective_block(elective_id(block.name), block.name, std::move(assignments),
                                                    std::move(participants), block.weekly_slots),
                         "seed: add_elective_block failed"));
    }
    return {};
  }

  SeedResult<void> set_block_patterns() {
    // Two blocks of two sessions each; applied by name to two modality electives and to one
    // subject in two class groups, so those names must exist in the tables or the command fails.
    const BlockPattern two_double_lessons = BlockPattern::fixed_blocks({2, 2});
    for (const std::string_view block :
         {"Modalidad 2º BACH Ciencias y Tecnología", "Modalidad 2º BACH Humanidades y CCSS"}) {
      QUORVEL_TRY(expect(school_.set_elective_block_block_pattern(elective_id(block), two_double_lessons),
                         "seed: set_elective_block_block_pattern failed"));
    }
    for (const std::string_view group : {"1º BACH CT A", "1º BACH CT B"}) {
      QUORVEL_TRY(expect(school_.set_subject_requirement_block_pattern(
                             class_group_id(group), subject_id("Dibujo Técnico"), two_double_lessons),
                         "seed: set_subject_requirement_block_pattern failed"));
    }
    return {};
  }

  // A pair whose requirement has no teacher, or whose department has no
  // other teacher with room for the sessions, gets no co-teacher.
  SeedResult<void> assign_class_group_co_teachers() {
    const std::pair<std::string_view, std::string_view> pairs[] = {{"1º ESO A", "Plástica y Visual"},
                                                                   {"2º ESO A", "Tecnología"}};
    for (const auto& [group_name, subject_name] : pairs) {
      const Uuid group = class_group_id(group_name);
      const Uuid subject = subject_id(subject_name);
      const ClassGroup* class_group = school_.find_class_group(group);
      // A missing class group or requirement leads to a skip rather than a defect.
      const auto* requirement = class_group ? class_group->requirement_for(subject) : nullptr;
      if (!requirement || !requirement->teacher_id) continue;
      const std::int32_t sessions = requirement->weekly_slots_required;
      // The main teacher is left out and the co-teacher is charged the requirement's full weekly
      // sessions on top of their load.
      const auto co_teacher = least_loaded(teachers_, subject_department(subject), workload_, sessions,
                                           kWeeklyTeachingCap, requirement->teacher_id);
      if (!co_teacher) continue;
      QUORVEL_TRY(expect(school_.assign_co_teacher_to_class_group(group, subject, *co_teacher),
                         "seed: assign_co_teacher_to_class_group failed"));
      workload_[*co_teacher] += sessions;
    }
    return {};
  }

  SeedResult<void> assign_elective_co_teacher() {
    const Uuid block_id = elective_id("Optativa 1º ESO");
    const Uuid subject = subject_id("Francés");
    const auto* block = school_.find_elective(block_id);
    if (!block) return {};
    const auto assignment = std::find_if(block->subject_assignments.begin(), block->subject_assignments.end(),
                                         [&](const ElectiveSubjectAssignment& a) { return a.subject_id == subject; });
    // A missing block, a subject absent from it, or a subject with no teacher all end this step
    // with success and no change.
    if (assignment == block->subject_assignments.end() || !assignment->teacher_id) return {};
    const std::int32_t sessions = block->weekly_slots_required;
    // Same rule as for class groups: the subject's department, the main teacher left out, the
    // block's weekly slots charged.
    const auto co_teacher = least_loaded(teachers_, subject_department(subject), workload_, sessions,
                                         kWeeklyTeachingCap, assignment->teacher_id);
    if (!co_teacher) return {};
    QUORVEL_TRY(expect(school_.assign_co_teacher_to_elective_subject(block_id, subject, *co_teacher),
                       "seed: assign_co_teacher_to_elective_subject failed"));
    workload_[*co_teacher] += sessions;
    return {};
  }

  SeedResult<void> set_preferred_room() {
    // Returns the command's result at the first room named "Aula 01"; with no such room nothing is
    // set.
    for (const auto* room : school_.rooms()) {
      if (room->name != "Aula 01") continue;
      return expect(school_.set_class_group_preferred_room(class_group_id("1º ESO A"), room->id),
                    "seed: set_class_group_preferred_room failed");
    }
    return {};
  }

  SeedResult<void> add_simultaneous_groups() {
    const Uuid physical_education = subject_id("Educación Física");
    // Ties the two 1º ESO groups' physical education together; the second group below ties the two
    // 2º BACH modality blocks.
    QUORVEL_TRY(expect(school_.add_simultaneous_group(
                           demo_id("simultaneous:ef-1eso"), "Educación Física conjunta 1º ESO",
                           {SimultaneousMember::requirement(class_group_id("1º ESO A"), physical_education),
                            SimultaneousMember::requirement(class_group_id("1º ESO B"), physical_education)}),
                       "seed: add_simultaneous_group (physical education) failed"));
    return expect(school_.add_simultaneous_group(
                      demo_id("simultaneous:modality-2bach"), "Optativas de modalidad 2º BACH",
                      {SimultaneousMember::elective_block(elective_id("Modalidad 2º BACH Ciencias y Tecnología")),
                       SimultaneousMember::elective_block(elective_id("Modalidad 2º BACH Humanidades y CCSS"))}),
                  "seed: add_simultaneous_group (modality) failed");
  }

  // Three avoidances per teacher, spread over the week by stepping through
  // the class slots in identifier order; the first teacher has one slot
  // blocked outright.
  SeedResult<void> avoid_teacher_slots() {
    // Slot identifiers are taken in the order the schedule lists them, not from class_slots_, and
    // breaks are excluded.
    std::vector<Uuid> class_slots;
    for (const TimeSlot* slot : school_.schedule().time_slots()) {
      if (slot->kind == SlotKind::Class) class_slots.push_back(slot->id);
    }
    // Besides giving nothing to avoid, this keeps the modulo below from dividing by zero.
    if (class_slots.empty()) return {};
    const std::size_t n = class_slots.size();
    using Level = TeacherSlotAvoidanceLevel;
    for (std::size_t k = 0; k < teachers_.size(); ++k) {
      // Each teacher's three slots are shifted 7 slots on from the previous teacher's. Example
      // with 30 class slots and k = 3: step 21 gives slots 21, 34 % 30 = 4 and 47 % 30 = 17, at
      // levels Soft, Strong (k % 4 == 3) and Soft.
      const std::size_t step = 7 * k;
      const std::pair<std::size_t, Level> calls[] = {
          {step % n, k == 0 ? Level::Blocked : (k % 4 == 0 ? Level::Strong : Level::Soft)},
          {(13 + step) % n, k != 0 && k % 4 == 3 ? Level::Strong : Level::Soft},
          {(26 + step) % n, k != 0 && k % 4 == 2 ? Level::Strong : Level::Soft},
      };
      for (const auto& [index, level] : calls) {
        QUORVEL_TRY(expect(school_.set_teacher_slot_avoidance(teachers_[k].id, class_slots[index], level),
                           "seed: set_teacher_slot_avoidance failed"));
      }
    }
    return {};
  }

  // Every fourth class group, in name order, has the last lesson of one day
  // blocked, the days taken in turn.
  SeedResult<void> block_last_lessons() {
    // Null-initialised, so a day with no class slot keeps no entry and its group is skipped below.
    std::array<const TimeSlot*, kSchoolDays.size()> last_lesson{};
    for (const TimeSlot* slot : school_.schedule().time_slots()) {
      if (slot->kind != SlotKind::Class) continue;
      const std::size_t day = index_of(slot->day_of_week);
      if (day >= last_lesson.size()) continue;
      // Keeps, per day, the class slot with the latest start.
      if (!last_lesson[day] || last_lesson[day]->start_time < slot->start_time) last_lesson[day] = slot;
    }
    std::vector<const ClassGroup*> groups = school_.class_groups();
    // Stable sort by name, so groups with equal names keep the school's order.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const ClassGroup* a, const ClassGroup* b) { return a->name < b->name; });
    for (std::size_t i = 0; i < groups.size(); i += 4) {
      // Groups 0, 4, 8, 12, 16 get Monday through Friday in turn, and group 20 wraps back to
      // Monday.
      const TimeSlot* slot = last_lesson[(i / 4) % kSchoolDays.size()];
      if (!slot) continue;
      QUORVEL_TRY(
          expect(school_.block_class_group_slot(groups[i]->id, slot->id), "seed: block_class_group_slot failed"));
    }
    return {};
  }

  SeedResult<void> add_complementary_activities() {
    school_.add_complementary_activity(demo_id("complementary:family-attention"), "Atención a familias");
    const Uuid erasmus = demo_id("complementary:erasmus");
    school_.add_complementary_activity(erasmus, "Coordinación Erasmus");
    std::vector<Uuid> coordinators;
    // The first up to three teachers in list order coordinate Erasmus; with fewer teachers there
    // are fewer participants.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, teachers_.size()); ++i)
      coordinators.push_back(teachers_[i].id);
    QUORVEL_TRY(expect(school_.set_complementary_activity_participants(erasmus, coordinators),
                       "seed: set complementary participants failed"));
    return expect(school_.set_complementary_activity_scheduling(erasmus, ComplementaryScheduling::Together),
                  "seed: set complementary scheduling failed");
  }

  // A subject the tables never added has no department, and so no teacher.
  Uuid subject_department(const Uuid& subject) const {
    const auto found = subject_departments_.find(subject);
    return found == subject_departments_.end() ? Uuid::nil() : found->second;
  }

  // No teacher is left out here, and a failed pick becomes the build's defect.
  SeedResult<Uuid> pick(const Uuid& subject, std::int32_t hours) const {
    return pick_balanced_teacher(teachers_, subject_department(subject), workload_, hours, kWeeklyTeachingCap);
  }

  const DemoTables& tables_;
  School school_;
  // Fixed identifiers, so add_turns and add_teachers refer to the same two turns.
  const Uuid class_hours_turn_ = demo_id("turn:morning");
  const Uuid recess_turn_ = demo_id("turn:recess");
  std::map<Uuid, Uuid> subject_departments_;
  // In the order they were added: by day, then time.
  std::vector<Uuid> class_slots_;
  std::vector<Uuid> recess_slots_;
  std::vector<DemoTeacherEntry> teachers_;
  // Updated by every assignment step; the co-teacher steps read it after the main teachers have
  // been charged.
  TeacherWorkload workload_;
};

}  // namespace

SeedResult<School> build_default_school() { return build_school(demo_tables()); }

// The DemoBuild is a temporary, which is what lets the rvalue-only run be called on it.
SeedResult<School> build_school(const DemoTables& tables) { return DemoBuild(tables).run(); }

SeedResult<Uuid> pick_balanced_teacher(const std::vector<DemoTeacherEntry>& teachers, const Uuid& department_id,
                                       const TeacherWorkload& workload, std::int32_t hours, std::int32_t cap) {
  // No teacher is left out of the main pick; an empty choice becomes the defect below.
  if (auto choice = least_loaded(teachers, department_id, workload, hours, cap, std::nullopt)) return *choice;
  return quorvel_common::unexpected(
      SeedDefect{"seed: no teacher with capacity in the subject's department", std::nullopt});
}

}  // namespace quorvel_application::seed
