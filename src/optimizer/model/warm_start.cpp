/*
 * Seeds a freshly built model with hints taken from a saved roster by matching each kind of saved
 * session against the placement variables in the Variables record. Four passes run one after
 * another (class assignments, elective sessions, on-call duties, complementary activities), and
 * each builds its own lookup from the record before walking the saved entries, so no pass depends
 * on another's result. A match is always hinted with the value 1 through add_hint. An entry with
 * no match is skipped.
 */
#include "optimizer/model/warm_start.hpp"

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_map>

namespace quorvel_optimizer {

namespace {

// (slot, class group, subject, teacher): a class session in any room.
struct LessonKey {
  // The room is left out of the key, so every room choice of one session gathers under the same
  // key, and preferred_choice then chooses among them.
  RosteringSlot slot;
  Uuid class_group_id;
  Uuid subject_id;
  Uuid teacher_id;
  bool operator==(const LessonKey&) const = default;
};

struct LessonKeyHash {
  std::size_t operator()(const LessonKey& key) const noexcept {
    std::size_t h = std::hash<RosteringSlot>{}(key.slot);
    for (const Uuid* id : {&key.class_group_id, &key.subject_id, &key.teacher_id}) {
      // Folds each id into the slot's hash: the accumulator is multiplied by 1'000'003 and then
      // XORed with the id's hash, because * binds tighter than ^. Unsigned overflow wraps, and the
      // order of the fields changes the result.
      h = h * 1'000'003 ^ std::hash<Uuid>{}(*id);
    }
    return h;
  }
};

// Among the room choices of one session: the dedicated room it had, else a
// pooled choice, else the first.
template <typename Entry>
const Entry& preferred_choice(std::span<const Entry* const> entries, const Uuid& room) {
  // The caller must pass at least one entry, because the fallback reads front(). Both callers
  // ensure this: map vectors are only created by push_back, and the elective pass checks for
  // empty. Example: for choices [Dedicated A, Pooled 30, Dedicated B], saved room B gives the
  // third entry, and saved room C gives the Pooled one.
  for (const Entry* entry : entries) {
    const auto* dedicated = std::get_if<RoomChoice::Dedicated>(&entry->room.variant);
    if (dedicated != nullptr && dedicated->room_id == room) return *entry;
  }
  for (const Entry* entry : entries) {
    if (std::holds_alternative<RoomChoice::Pooled>(entry->room.variant)) return *entry;
  }
  return *entries.front();
}

void hint(CpModelBuilder& model, BoolVar var) { model.add_hint(var, 1); }

// Only the first SlotVariable whose slot matches is hinted; a slot with no variable gives no hint.
void hint_first_in(CpModelBuilder& model, std::span<const SlotVariable> slot_vars, const RosteringSlot& slot) {
  const auto found = std::ranges::find_if(slot_vars, [&](const SlotVariable& v) { return v.slot == slot; });
  if (found != slot_vars.end()) hint(model, found->var);
}

void hint_assignments(CpModelBuilder& model, const Variables& variables, const RosterSolution& saved) {
  // Holds pointers into variables.class_sessions, which stay valid because the record is const for
  // the whole call.
  std::unordered_map<LessonKey, std::vector<const ClassSessionVariable*>, LessonKeyHash> lessons;
  for (const ClassSessionVariable& session : variables.class_sessions) {
    lessons[{session.slot, session.class_group_id, session.subject_id, session.teacher_id}].push_back(&session);
  }
  for (const auto& assignment : saved.assignments) {
    const auto found =
        lessons.find({assignment.slot, assignment.class_group_id, assignment.subject_id, assignment.teacher_id});
    // A saved lesson whose slot, group, subject or teacher no longer has a variable is dropped
    // here.
    if (found == lessons.end()) continue;
    hint(model, preferred_choice<ClassSessionVariable>(found->second, assignment.room_id).var);
  }
}

void hint_elective_sessions(CpModelBuilder& model, const Variables& variables, const RosterSolution& saved) {
  std::unordered_map<Uuid, const ElectiveBlockVariables*> blocks;
  // try_emplace keeps the first block with a given id if an id appears twice.
  for (const ElectiveBlockVariables& block : variables.elective_blocks) blocks.try_emplace(block.block_id, &block);
  for (const auto& session : saved.elective_sessions) {
    const auto found = blocks.find(session.block_id);
    if (found == blocks.end()) continue;
    const ElectiveBlockVariables& block = *found->second;
    hint_first_in(model, block.slot_vars, session.slot);
    for (const auto& subject : session.subject_sessions) {
      std::vector<const ElectiveSubjectVariable*> choices;
      // Scans every subject variable of the block for each saved subject, keeping those with the
      // same subject, teacher and slot; the room is settled by preferred_choice.
      for (const ElectiveSubjectVariable& entry : block.subject_vars) {
        if (entry.subject_id == subject.subject_id && entry.teacher_id == subject.teacher_id &&
            entry.slot == session.slot) {
          choices.push_back(&entry);
        }
      }
      if (choices.empty()) continue;
      const BoolVar var = preferred_choice<ElectiveSubjectVariable>(choices, subject.room_id).var;
      // A subject that meets through the block's own variable is hinted with it.
      if (std::ranges::none_of(block.slot_vars, [&](const SlotVariable& v) { return v.var == var; })) hint(model, var);
    }
  }
}

void hint_on_call(CpModelBuilder& model, const Variables& variables, const RosterSolution& saved) {
  // For each (slot, teacher) only the first duty variable is kept.
  SlotResourceMap<BoolVar> duties;
  for (const OnCallVariable& duty : variables.on_call_sessions) {
    duties.try_emplace(SlotResource{duty.slot, duty.teacher_id}, duty.var);
  }
  for (const auto& session : saved.on_call_sessions) {
    // Each teacher is looked up separately, so a saved duty whose other teachers are gone still
    // hints the ones that remain.
    for (const Uuid& teacher : session.teacher_ids) {
      const auto found = duties.find(SlotResource{session.slot, teacher});
      if (found != duties.end()) hint(model, found->second);
    }
  }
}

void hint_complementary(CpModelBuilder& model, const Variables& variables, const RosterSolution& saved) {
  for (const auto& session : saved.complementary_sessions) {
    // Every activity with the saved id is tried, not only the first one.
    for (const ComplementaryVariable& activity : variables.complementary) {
      if (activity.activity_id() != session.activity_id) continue;
      if (const auto* together = std::get_if<ComplementaryVariable::Together>(&activity.variant)) {
        hint_first_in(model, together->slot_vars, session.slot);
        continue;
      }
      // After Together is ruled out, the union's other alternative is Independent, so std::get
      // reads it. Only the teachers listed in the saved session are hinted.
      for (const auto& teacher : std::get<ComplementaryVariable::Independent>(activity.variant).per_teacher) {
        if (std::ranges::find(session.teacher_ids, teacher.teacher_id) == session.teacher_ids.end()) continue;
        hint_first_in(model, teacher.slot_vars, session.slot);
      }
    }
  }
}

}  // namespace

void apply_warm_start_hints(CpModelBuilder& model, const Variables& variables, const RosterSolution& saved) {
  hint_assignments(model, variables, saved);
  hint_elective_sessions(model, variables, saved);
  hint_on_call(model, variables, saved);
  hint_complementary(model, variables, saved);
}

}  // namespace quorvel_optimizer
