import type {
  BlockPattern,
  ElectiveBlockDto,
  SchoolDetail,
  Uuid,
  WeeklySubjectRequirementDto,
} from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';

// A weekly slot count as typed: a whole number of at least 1, else null.
export function parseWeeklySlots(text: string): number | null {
  const slots = Number.parseInt(text.trim(), 10);
  return Number.isNaN(slots) || slots < 1 ? null : slots;
}

// Raising a spread requirement above the school's class days asks first,
// since the command then gives it fixed blocks.
export function spreadWouldBreak(pattern: BlockPattern, classDays: number, slots: number): boolean {
  return pattern.kind === 'spread' && classDays > 0 && slots > classDays;
}

export function inSimultaneousGroup(school: SchoolDetail, classGroupId: Uuid, subjectId: Uuid): boolean {
  return school.simultaneousGroups.some((group) =>
    group.members.some(
      (member) => member.kind === 'requirement' && member.classGroupId === classGroupId && member.subjectId === subjectId,
    ),
  );
}

// What replacing a requirement's teacher touches, in the order the
// confirmation lists it; nothing to ask while no teacher is set or the
// choice is the same. The empty choice unassigns.
export function reassignImpacts(
  requirement: WeeklySubjectRequirementDto,
  choice: Uuid | '',
  inSimultaneous: boolean,
): TextKey[] {
  if (requirement.teacherId === null || choice === requirement.teacherId) return [];
  const impacts: TextKey[] = [];
  if (requirement.coTeacherId !== null) impacts.push('assignments.impactCoTeaching');
  if (inSimultaneous) impacts.push('assignments.impactSimultaneous');
  if (choice === '') impacts.push('assignments.impactUnstaffed');
  return impacts;
}

// Teachers and co-teachers assigned anywhere: what the reset clears.
export function teacherAssignmentCounts(school: SchoolDetail): { classCount: number; electiveCount: number } {
  const staffed = (staff: { teacherId: Uuid | null; coTeacherId: Uuid | null }) =>
    (staff.teacherId !== null ? 1 : 0) + (staff.coTeacherId !== null ? 1 : 0);
  return {
    classCount: school.classGroups.reduce(
      (sum, group) => sum + group.weeklySubjectRequirements.reduce((own, req) => own + staffed(req), 0),
      0,
    ),
    electiveCount: school.electives.reduce(
      (sum, block) => sum + block.subjectAssignments.reduce((own, assignment) => own + staffed(assignment), 0),
      0,
    ),
  };
}

// The reset goes ahead only on the language's word, exactly, case and all.
export function resetWordTyped(typed: string, word: string): boolean {
  return typed.trim() === word;
}

export type ParticipantsChange = { kind: 'deleteBlock' } | { kind: 'set'; ids: Uuid[] };

// Adding or removing one class group of a block; a block left without
// participants is deleted.
export function toggledParticipants(block: ElectiveBlockDto, classGroupId: Uuid): ParticipantsChange {
  const ids = block.participatingClassGroupIds;
  const next = ids.includes(classGroupId) ? ids.filter((id) => id !== classGroupId) : [...ids, classGroupId];
  return next.length === 0 ? { kind: 'deleteBlock' } : { kind: 'set', ids: next };
}

// The subjects of a block as the commands take them back: existing ones
// unchanged, less the removed one or plus a new one without teachers.
export function blockSubjectsWithout(block: ElectiveBlockDto, subjectId: Uuid) {
  return block.subjectAssignments.filter((assignment) => assignment.subjectId !== subjectId);
}

export function blockSubjectsWith(block: ElectiveBlockDto, subjectId: Uuid) {
  return [...block.subjectAssignments, { subjectId, teacherId: null, coTeacherId: null }];
}

// What a `?focus=` id points at: a class group, or an elective block, whose
// first participant is then the target.
export interface AssignmentsFocus {
  classGroupId: Uuid;
  block?: ElectiveBlockDto;
}

export function assignmentsFocus(school: SchoolDetail, focusId: string | null): AssignmentsFocus | null {
  if (focusId === null) return null;
  if (school.classGroups.some((group) => group.id === focusId)) return { classGroupId: focusId };
  const block = school.electives.find((candidate) => candidate.id === focusId);
  const first = block?.participatingClassGroupIds[0];
  return block && first !== undefined ? { classGroupId: first, block } : null;
}

// The load meter: how full the week is, capped at a full bar.
export function loadPercent(total: number, capacity: number): number {
  return Math.min(100, (total / capacity) * 100);
}
