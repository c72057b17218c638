import type { SchoolDetail, TeacherDto, TimeSlotDto, TurnDto, Uuid } from '../../../commands/records';

// Each turn's colour follows its place in the school's order.
export const TURN_COLORS = ['#2f4ea8', '#b5762a', '#3f7d55', '#8a3f7d', '#a83f3f', '#3f7d8a', '#6a5acd', '#8a7d2a'] as const;

export function turnColor(index: number): string {
  return TURN_COLORS[((index % TURN_COLORS.length) + TURN_COLORS.length) % TURN_COLORS.length]!;
}

export const onCallOf = (teacher: TeacherDto, turnId: Uuid) => teacher.onCallByTurn[turnId] ?? 0;

export interface TurnCover {
  // Over all teachers.
  assigned: number;
  // Over the turn's slots.
  required: number;
  short: boolean;
}

export function turnCover(school: SchoolDetail, turnId: Uuid): TurnCover {
  const assigned = school.teachers.reduce((sum, teacher) => sum + onCallOf(teacher, turnId), 0);
  const required = school.bellSchedule
    .filter((slot) => slot.turnId === turnId)
    .reduce((sum, slot) => sum + slot.onCallTeachersRequired, 0);
  return { assigned, required, short: assigned < required };
}

// The turn's slots a teacher has not blocked; soft and strong avoidances
// leave a slot open.
export function openSlots(school: SchoolDetail, teacherId: Uuid, turnId: Uuid): number {
  const blocked = new Set(
    school.teacherSlotAvoidances
      .filter((avoidance) => avoidance.teacherId === teacherId && avoidance.level === 'Blocked')
      .map((avoidance) => avoidance.timeSlotId),
  );
  return school.bellSchedule.filter((slot) => slot.turnId === turnId && !blocked.has(slot.id)).length;
}

export function cellInConflict(school: SchoolDetail, teacher: TeacherDto, turnId: Uuid): boolean {
  return onCallOf(teacher, turnId) > openSlots(school, teacher.id, turnId);
}

export function turnInConflict(school: SchoolDetail, turnId: Uuid): boolean {
  return school.teachers.some((teacher) => cellInConflict(school, teacher, turnId));
}

// The turn ids with the turn at `index` swapped with its neighbour; null
// when there is no neighbour that way.
export function movedTurnIds(turns: readonly TurnDto[], index: number, delta: -1 | 1): Uuid[] | null {
  const other = index + delta;
  if (other < 0 || other >= turns.length || index < 0 || index >= turns.length) return null;
  const ids = turns.map((turn) => turn.id);
  [ids[index], ids[other]] = [ids[other]!, ids[index]!];
  return ids;
}

// Who loses on-call duties when a turn goes.
export function turnRemovalDuties(school: SchoolDetail, turnId: Uuid): { teachers: number; duties: number } {
  const holding = school.teachers.filter((teacher) => onCallOf(teacher, turnId) > 0);
  return { teachers: holding.length, duties: holding.reduce((sum, teacher) => sum + onCallOf(teacher, turnId), 0) };
}

// How many of the slots to take out of their turn require on-call now; a
// "No turn" paint over any of them asks first.
export function onCallSlotsAmong(slots: readonly TimeSlotDto[], ids: readonly Uuid[]): number {
  const chosen = new Set(ids);
  return slots.filter((slot) => chosen.has(slot.id) && slot.onCallTeachersRequired > 0).length;
}
