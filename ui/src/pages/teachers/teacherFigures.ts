import type { ComplementaryActivityDto, SchoolDetail, TeacherDto, Uuid } from '../../commands/records';
import { compareNatural } from '../../widgets/compareNatural';

export interface ComplementaryLoad {
  id: Uuid;
  code: string;
  name: string;
  color: string;
  hours: number;
  countsAsTeaching: boolean;
}

export interface AvoidanceCounts {
  soft: number;
  strong: number;
  blocked: number;
}

// A teacher's weekly load as the list shows it.
export interface TeacherFigures {
  lessons: number;
  onCall: number;
  // The activities with hours that the teacher takes part in, by code.
  complementaries: ComplementaryLoad[];
  total: number;
  teaching: number;
  avoidances: AvoidanceCounts;
}

export const takesPart = (activity: ComplementaryActivityDto, teacherId: Uuid) =>
  activity.participants.kind === 'all' || activity.participants.teacherIds.includes(teacherId);

const teaches = (staff: { teacherId: Uuid | null; coTeacherId: Uuid | null }) =>
  [staff.teacherId, staff.coTeacherId].filter((id, index, ids): id is Uuid => id !== null && ids.indexOf(id) === index);

// Every teacher's figures, computed in one pass over the school record.
export function teacherFigures(school: SchoolDetail): Map<Uuid, TeacherFigures> {
  const lessons = new Map<Uuid, number>();
  const addLessons = (ids: Uuid[], slots: number) => {
    for (const id of ids) lessons.set(id, (lessons.get(id) ?? 0) + slots);
  };
  for (const group of school.classGroups) {
    for (const requirement of group.weeklySubjectRequirements) {
      addLessons(teaches(requirement), requirement.weeklySlotsRequired);
    }
  }
  // An elective block's lessons run once a week whatever the number of
  // class groups taking part.
  for (const block of school.electives) {
    for (const assignment of block.subjectAssignments) addLessons(teaches(assignment), block.weeklySlotsRequired);
  }

  const avoidances = new Map<Uuid, AvoidanceCounts>();
  for (const { teacherId, level } of school.teacherSlotAvoidances) {
    const counts = avoidances.get(teacherId) ?? { soft: 0, strong: 0, blocked: 0 };
    if (level === 'Soft') counts.soft += 1;
    else if (level === 'Strong') counts.strong += 1;
    else counts.blocked += 1;
    avoidances.set(teacherId, counts);
  }

  const activities = school.complementaryActivities
    .filter((activity) => activity.weeklyHours > 0)
    .sort((a, b) => compareNatural(a.code, b.code));

  const figures = new Map<Uuid, TeacherFigures>();
  for (const teacher of school.teachers) figures.set(teacher.id, figuresOf(teacher));
  return figures;

  function figuresOf(teacher: TeacherDto): TeacherFigures {
    const complementaries = activities
      .filter((activity) => takesPart(activity, teacher.id))
      .map((activity) => ({
        id: activity.id,
        code: activity.code,
        name: activity.name,
        color: activity.color,
        hours: activity.weeklyHours,
        countsAsTeaching: activity.countsAsTeachingLoad,
      }));
    const lessonSlots = lessons.get(teacher.id) ?? 0;
    const hours = (loads: ComplementaryLoad[]) => loads.reduce((sum, load) => sum + load.hours, 0);
    return {
      lessons: lessonSlots,
      onCall: teacher.weeklyOnCall,
      complementaries,
      total: lessonSlots + teacher.weeklyOnCall + hours(complementaries),
      teaching: lessonSlots + hours(complementaries.filter((load) => load.countsAsTeaching)),
      avoidances: avoidances.get(teacher.id) ?? { soft: 0, strong: 0, blocked: 0 },
    };
  }
}
