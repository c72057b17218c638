/*
 * Flattens a domain School into the plain records of SchoolDetail. The from function walks each of
 * the school's collections in the order the school yields them and copies each element into its
 * record. Three helpers cover the records that need more than a field copy: a teacher's on-call
 * total, a class group's nested requirements, and an activity's optional participant list turned
 * into a tagged choice. Pins and objectives are copied whole.
 */
#include "application/dto/school_detail.hpp"

#include "common/json/record.hpp"

namespace quorvel_application::dto {

namespace {

namespace school = quorvel_domain::school;

TeacherDto teacher_dto(const school::Teacher& t) {
  return {t.id, t.id_card, t.full_name, t.department_id, t.total_on_call(), t.on_call_by_turn};
}

ClassGroupDto class_group_dto(const school::ClassGroup& g) {
  ClassGroupDto dto{g.id, g.name, g.number_of_students, g.preferred_room_id, {}};
  for (const school::WeeklySubjectRequirement& r : g.weekly_subject_requirements) {
    dto.weekly_subject_requirements.push_back(
        {r.subject_id, r.weekly_slots_required, r.block_pattern, r.teacher_id, r.co_teacher_id});
  }
  return dto;
}

ComplementaryActivityDto activity_dto(const school::ComplementaryActivity& a) {
  // An activity without a participant list becomes the All choice; a present list, even an empty
  // one, becomes Specific with the same ids in the same order.
  ComplementaryParticipantsDto taking_part = participants::All{};
  if (a.participants) taking_part = participants::Specific{*a.participants};
  return {
      a.id, a.name, a.code, a.color, a.weekly_hours, std::move(taking_part), a.scheduling, a.counts_as_teaching_load};
}

}  // namespace

SchoolDetail SchoolDetail::from(const school::School& s) {
  SchoolDetail detail;
  detail.id = s.id();
  detail.name = s.name();
  // The school hands out pointers to its elements; each one is dereferenced and its fields copied,
  // so the detail does not point into the school afterwards.
  for (const school::Department* d : s.departments()) detail.departments.push_back({d->id, d->name});
  for (const school::Turn* t : s.turns()) detail.turns.push_back({t->id, t->name, t->position});
  for (const school::Subject* subject : s.subjects()) {
    detail.subjects.push_back({subject->id, subject->name, subject->code, subject->color, subject->department_id});
  }
  for (const school::Teacher* t : s.teachers()) detail.teachers.push_back(teacher_dto(*t));
  for (const school::ClassGroup* g : s.class_groups()) detail.class_groups.push_back(class_group_dto(*g));
  for (const school::Room* r : s.rooms()) {
    // The room's subject ids are copied into a vector in the order its own container iterates
    // them.
    detail.rooms.push_back({r->id, r->name, r->capacity, {r->subject_ids.begin(), r->subject_ids.end()}});
  }
  for (const school::TimeSlot* t : s.schedule().time_slots()) {
    detail.bell_schedule.push_back(
        {t->id, t->day_of_week, t->start_time, t->end_time, t->on_call_teachers_required, t->kind, t->turn_id});
  }
  for (const school::ElectiveBlock* b : s.electives()) {
    detail.electives.push_back({b->id,
                                b->name,
                                b->subject_assignments,
                                {b->participating_class_group_ids.begin(), b->participating_class_group_ids.end()},
                                b->weekly_slots_required,
                                b->block_pattern});
  }
  for (const school::SimultaneousGroup* g : s.simultaneous_groups()) {
    detail.simultaneous_groups.push_back({g->id, g->name, g->members});
  }
  for (const school::FollowsGroup* g : s.follows_groups()) {
    detail.follows_groups.push_back({g->id, g->name, g->before, g->after, g->allow_break});
  }
  for (const school::TeacherSlotAvoidance& a : s.teacher_slot_avoidances()) {
    detail.teacher_slot_avoidances.push_back({a.teacher_id, a.time_slot_id, a.level});
  }
  for (const school::ClassGroupSlotBlock& b : s.class_group_slot_blocks()) {
    detail.class_group_slot_blocks.push_back({b.class_group_id, b.time_slot_id});
  }
  detail.roster_pins = s.roster_pins();
  detail.rostering_objectives = s.rostering_objectives();
  for (const school::ComplementaryActivity* a : s.complementary_activities()) {
    detail.complementary_activities.push_back(activity_dto(*a));
  }
  return detail;
}

QUORVEL_DEFINE_RECORD_WRITERS(SchoolDetail)
QUORVEL_DEFINE_RECORD_WRITERS(SchoolSummary)

}  // namespace quorvel_application::dto
