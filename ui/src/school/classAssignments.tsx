import type { ClassGroupDto, ElectiveBlockDto, SubjectDto, TeacherDto, Uuid } from '../commands/records';
import { Icon } from '../shell/icons/Icon';
import { foldSearchText } from '../text/foldSearchText';
import './schoolWidgets.css';

// An elective block in a class group's summary: its subjects' codes and,
// when given, its weekly slots.
export function ElectiveChip({ codes, slots, title }: { codes: string; slots?: number; title: string }) {
  return (
    <span className="elective-chip" title={title}>
      <Icon name="layers" size={11} />
      <span className="mono">{codes}</span>
      {slots !== undefined && <span className="elective-chip-slots">· {slots}</span>}
    </span>
  );
}

// The codes of the block's subjects in assignment order, "?" for a subject
// that no longer exists.
export function electiveCodes(block: ElectiveBlockDto, subjectsById: ReadonlyMap<Uuid, SubjectDto>): string {
  return block.subjectAssignments.map((assignment) => subjectsById.get(assignment.subjectId)?.code ?? '?').join('/');
}

export function electivesOfClass(classGroupId: Uuid, electives: readonly ElectiveBlockDto[]): ElectiveBlockDto[] {
  return electives.filter((block) => block.participatingClassGroupIds.includes(classGroupId));
}

// The weekly slots a class group needs: its requirements and its elective
// blocks.
export function weeklySlotsOfClass(classGroup: ClassGroupDto, electives: readonly ElectiveBlockDto[]): number {
  const required = classGroup.weeklySubjectRequirements.reduce((sum, req) => sum + req.weeklySlotsRequired, 0);
  const elective = electivesOfClass(classGroup.id, electives).reduce(
    (sum, block) => sum + block.weeklySlotsRequired,
    0,
  );
  return required + elective;
}

// What a class group's row is found by: its name, its subjects' names and
// codes, its teachers, and the names, subjects and teachers of its elective
// blocks, each folded for searching.
export function classSearchText(
  classGroups: readonly ClassGroupDto[],
  electives: readonly ElectiveBlockDto[],
  subjectsById: ReadonlyMap<Uuid, SubjectDto>,
  teachersById: ReadonlyMap<Uuid, TeacherDto>,
): Map<Uuid, string> {
  const teacherName = (id: Uuid | null | undefined) => (id ? teachersById.get(id)?.fullName : undefined);
  const subjectParts = (subjectId: Uuid, teacherId?: Uuid | null, coTeacherId?: Uuid | null) => {
    const subject = subjectsById.get(subjectId);
    return [subject?.name, subject?.code, teacherName(teacherId), teacherName(coTeacherId)];
  };
  const texts = new Map<Uuid, string>();
  for (const group of classGroups) {
    const parts = [
      group.name,
      ...group.weeklySubjectRequirements.flatMap((req) => subjectParts(req.subjectId, req.teacherId, req.coTeacherId)),
      ...electivesOfClass(group.id, electives).flatMap((block) => [
        block.name,
        ...block.subjectAssignments.flatMap((a) => subjectParts(a.subjectId, a.teacherId, a.coTeacherId)),
      ]),
    ];
    texts.set(
      group.id,
      parts
        .map((part) => foldSearchText(part ?? ''))
        .filter((part) => part !== '')
        .join(' '),
    );
  }
  return texts;
}
