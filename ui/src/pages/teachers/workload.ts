import type { ComplementaryActivityDto, SchoolDetail, Uuid } from '../../commands/records';
import { takesPart } from './teacherFigures';

export type Role = 'primary' | 'co';

export type CoordinationReason =
  | 'classCoTeaching'
  | 'electiveCoTeaching'
  | 'electiveBlock'
  | 'complementaryTogether'
  | 'complementaryActivity';

// Another teacher this one has to agree with, and why.
export interface CoordinationLink {
  teacherId: Uuid;
  teacherName: string;
  reason: CoordinationReason;
  context: string;
}

interface SubjectFacts {
  subjectId: Uuid;
  subjectName: string;
  code: string;
  color: string;
}

export interface ClassItem extends SubjectFacts {
  kind: 'class';
  classGroupId: Uuid;
  className: string;
  weekly: number;
  role: Role;
  links: CoordinationLink[];
}

export interface ElectiveItem extends SubjectFacts {
  kind: 'elective';
  blockId: Uuid;
  blockName: string;
  classNames: string[];
  weekly: number;
  role: Role;
  links: CoordinationLink[];
}

export interface ComplementaryItem {
  id: Uuid;
  name: string;
  code: string;
  color: string;
  weeklyHours: number;
  scheduling: ComplementaryActivityDto['scheduling'];
  countsAsTeaching: boolean;
  allTeachers: boolean;
  participants: number;
  links: CoordinationLink[];
}

export interface Workload {
  classItems: ClassItem[];
  electiveItems: ElectiveItem[];
  complementaryItems: ComplementaryItem[];
  classSlots: number;
  electiveSlots: number;
  lessonSlots: number;
  onCallSlots: number;
  complementarySlots: number;
  teachingComplementarySlots: number;
  otherComplementarySlots: number;
  teachingSlots: number;
  totalSlots: number;
}

export const DEFAULT_SUBJECT_COLOR = '#2f4ea8';

const byText = <T>(text: (item: T) => string) => (a: T, b: T) => text(a).localeCompare(text(b));
const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);

// The workload of one teacher as its dialog shows it.
export function teacherWorkload(school: SchoolDetail, teacherId: Uuid): Workload {
  const teachers = new Map(school.teachers.map((teacher) => [teacher.id, teacher.fullName]));
  const subjects = new Map(school.subjects.map((subject) => [subject.id, subject]));
  const classNames = new Map(school.classGroups.map((group) => [group.id, group.name]));
  const subjectFacts = (subjectId: Uuid): SubjectFacts => {
    const subject = subjects.get(subjectId);
    return {
      subjectId,
      subjectName: subject?.name ?? '?',
      code: subject?.code ?? '?',
      color: subject?.color ?? DEFAULT_SUBJECT_COLOR,
    };
  };
  const codeOf = (subjectId: Uuid) => subjectFacts(subjectId).code;

  // Links name other teachers of the school only, once per teacher, reason
  // and context.
  const linksTo = (
    candidates: { id: Uuid | null; reason: CoordinationReason; context: string }[],
    order: (link: CoordinationLink) => string,
  ): CoordinationLink[] => {
    const links = new Map<string, CoordinationLink>();
    for (const { id, reason, context } of candidates) {
      const name = id === null ? undefined : teachers.get(id);
      if (id === null || id === teacherId || name === undefined) continue;
      links.set(`${id}\u0000${reason}\u0000${context}`, { teacherId: id, teacherName: name, reason, context });
    }
    return [...links.values()].sort(byText(order));
  };

  const classItems: ClassItem[] = school.classGroups
    .flatMap((group) =>
      group.weeklySubjectRequirements.flatMap((requirement): ClassItem[] => {
        const role: Role | null =
          requirement.teacherId === teacherId ? 'primary' : requirement.coTeacherId === teacherId ? 'co' : null;
        if (!role) return [];
        const facts = subjectFacts(requirement.subjectId);
        const other = role === 'primary' ? requirement.coTeacherId : requirement.teacherId;
        return [
          {
            kind: 'class',
            ...facts,
            classGroupId: group.id,
            className: group.name,
            weekly: requirement.weeklySlotsRequired,
            role,
            links: linksTo(
              [{ id: other, reason: 'classCoTeaching', context: `${group.name} · ${facts.code}` }],
              (link) => link.teacherName,
            ),
          },
        ];
      }),
    )
    .sort(byText((item) => `${item.className} ${item.subjectName}`));

  const electiveItems: ElectiveItem[] = school.electives
    .flatMap((block) =>
      block.subjectAssignments.flatMap((assignment): ElectiveItem[] => {
        const role: Role | null =
          assignment.teacherId === teacherId ? 'primary' : assignment.coTeacherId === teacherId ? 'co' : null;
        if (!role) return [];
        const facts = subjectFacts(assignment.subjectId);
        const others = block.subjectAssignments
          .filter((other) => other !== assignment)
          .flatMap((other) =>
            [other.teacherId, other.coTeacherId].map((id) => ({
              id,
              reason: 'electiveBlock' as const,
              context: codeOf(other.subjectId),
            })),
          );
        return [
          {
            kind: 'elective',
            ...facts,
            blockId: block.id,
            blockName: block.name,
            classNames: block.participatingClassGroupIds
              .flatMap((id) => classNames.get(id) ?? [])
              .sort((a, b) => a.localeCompare(b)),
            weekly: block.weeklySlotsRequired,
            role,
            links: linksTo(
              [
                {
                  id: role === 'primary' ? assignment.coTeacherId : assignment.teacherId,
                  reason: 'electiveCoTeaching',
                  context: facts.code,
                },
                ...others,
              ],
              (link) => `${link.teacherName} ${link.context}`,
            ),
          },
        ];
      }),
    )
    .sort(byText((item) => `${item.blockName} ${item.subjectName}`));

  const complementaryItems: ComplementaryItem[] = school.complementaryActivities
    .filter((activity) => takesPart(activity, teacherId))
    .map((activity) => {
      const { participants } = activity;
      const reason = activity.scheduling === 'together' ? 'complementaryTogether' : 'complementaryActivity';
      return {
        id: activity.id,
        name: activity.name,
        code: activity.code,
        color: activity.color,
        weeklyHours: activity.weeklyHours,
        scheduling: activity.scheduling,
        countsAsTeaching: activity.countsAsTeachingLoad,
        allTeachers: participants.kind === 'all',
        participants: participants.kind === 'all' ? school.teachers.length : participants.teacherIds.length,
        links:
          participants.kind === 'all'
            ? []
            : linksTo(
                participants.teacherIds.map((id) => ({ id, reason, context: activity.name })),
                (link) => link.teacherName,
              ),
      };
    })
    .sort(byText((item) => `${item.code} ${item.name}`));

  const classSlots = sum(classItems.map((item) => item.weekly));
  const electiveSlots = sum(electiveItems.map((item) => item.weekly));
  const lessonSlots = classSlots + electiveSlots;
  const onCallSlots = school.teachers.find((teacher) => teacher.id === teacherId)?.weeklyOnCall ?? 0;
  const complementarySlots = sum(complementaryItems.map((item) => item.weeklyHours));
  const teachingComplementarySlots = sum(
    complementaryItems.filter((item) => item.countsAsTeaching).map((item) => item.weeklyHours),
  );
  return {
    classItems,
    electiveItems,
    complementaryItems,
    classSlots,
    electiveSlots,
    lessonSlots,
    onCallSlots,
    complementarySlots,
    teachingComplementarySlots,
    otherComplementarySlots: complementarySlots - teachingComplementarySlots,
    teachingSlots: lessonSlots + teachingComplementarySlots,
    totalSlots: lessonSlots + onCallSlots + complementarySlots,
  };
}
