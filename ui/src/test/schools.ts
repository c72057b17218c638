import type {
  ClassGroupDto,
  ElectiveBlockDto,
  GroupMemberDto,
  RosterSolution,
  SchoolDetail,
  SubjectDto,
  TeacherDto,
  TimeSlotDto,
  WeeklySubjectRequirementDto,
} from '../commands/records';

// A school as get_school answers it, empty unless told otherwise.
export function schoolDetail(id: string, name: string, parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return {
    id,
    name,
    departments: [],
    turns: [],
    subjects: [],
    teachers: [],
    classGroups: [],
    rooms: [],
    bellSchedule: [],
    electives: [],
    simultaneousGroups: [],
    followsGroups: [],
    teacherSlotAvoidances: [],
    classGroupSlotBlocks: [],
    rosterPins: [],
    rosteringObjectives: {
      compactTeacherDays: { enabled: true },
      compactGroupDays: { enabled: true },
      balanceTeacherLoad: { enabled: true },
      minDailyTeachingSlots: { enabled: false, minimum: 2 },
      maxWeeklyInSchoolSlots: { enabled: false, maximum: 25, ignoreBreakGaps: false },
      solverBalance: {
        curriculum: 2,
        availabilityBlocks: 2,
        capsAndMinimums: 2,
        duties: 2,
        preferences: 2,
      },
    },
    complementaryActivities: [],
    ...parts,
  };
}

export function roster(
  status: RosterSolution['metadata']['status'] = 'Optimal',
  assignments = 1,
): RosterSolution {
  const slot = {
    dayOfWeek: 'Monday' as const,
    start: '08:00:00.0',
    end: '09:00:00.0',
    onCallTeachersRequired: 0,
    kind: 'Class' as const,
    turnId: null,
  };
  return {
    metadata: {
      status,
      objectiveValue: 0,
      bestObjectiveBound: 0,
      elapsedSecs: 1,
      idealObjective: 0,
      worstObjective: 0,
    },
    version: 1,
    assignments: Array.from({ length: assignments }, (_, index) => ({
      classGroupId: `g-${index}`,
      subjectId: 's-1',
      teacherId: 't-1',
      coTeacherId: null,
      roomId: 'r-1',
      slot,
    })),
    repairs: [],
    electiveSessions: [],
    onCallSessions: [],
    complementarySessions: [],
  };
}

// A store of schools behind a fake bridge: the school commands the
// providers use, answering as the shell does.
export function schoolCommands(initial: SchoolDetail[], rosters: Record<string, RosterSolution> = {}) {
  const schools = new Map(initial.map((school) => [school.id, school]));
  let nextId = 1;
  const notFound = { kind: 'persistence', detail: 'school not found' };
  const find = (id: unknown) => {
    const school = schools.get(id as string);
    if (!school) throw notFound;
    return school;
  };
  const named = (name: unknown) => {
    const trimmed = String(name).trim();
    if (!trimmed) throw { kind: 'invalidArgument', detail: 'name is required' };
    return trimmed;
  };
  return {
    schools,
    handlers: {
      list_schools: () => [...schools.values()].map(({ id, name }) => ({ id, name })),
      get_school: ({ id }: Record<string, unknown>) => find(id),
      get_saved_roster: ({ schoolId }: Record<string, unknown>) => rosters[schoolId as string] ?? null,
      create_school: ({ name }: Record<string, unknown>) => {
        const school = schoolDetail(`new-${nextId++}`, named(name));
        schools.set(school.id, school);
        return { id: school.id, name: school.name };
      },
      copy_school: ({ sourceId, newName }: Record<string, unknown>) => {
        const copy = { ...find(sourceId), id: `copy-${nextId++}`, name: named(newName) };
        schools.set(copy.id, copy);
        return { id: copy.id, name: copy.name };
      },
      rename_school: ({ id, newName }: Record<string, unknown>) => {
        const renamed = { ...find(id), name: named(newName) };
        schools.set(renamed.id, renamed);
        return renamed;
      },
      delete_school: ({ id }: Record<string, unknown>) => {
        find(id);
        schools.delete(id as string);
        return null;
      },
    },
  };
}

// Records of a school, with what the tests do not care about filled in.

export const subject = (id: string, name: string, code: string): SubjectDto => ({
  id,
  name,
  code,
  color: '#2f4ea8',
  departmentId: null,
});

export const teacher = (id: string, fullName: string, departmentId: string | null = null): TeacherDto => ({
  id,
  idCard: id.toUpperCase(),
  fullName,
  departmentId,
  weeklyOnCall: 0,
  onCallByTurn: {},
});

export const requirement = (
  subjectId: string,
  weeklySlotsRequired: number,
  teacherId: string | null = null,
  coTeacherId: string | null = null,
): WeeklySubjectRequirementDto => ({
  subjectId,
  weeklySlotsRequired,
  blockPattern: { kind: 'spread' },
  teacherId,
  coTeacherId,
});

export const classGroup = (id: string, name: string, requirements: WeeklySubjectRequirementDto[] = []): ClassGroupDto => ({
  id,
  name,
  numberOfStudents: 25,
  preferredRoomId: null,
  weeklySubjectRequirements: requirements,
});

export const elective = (
  id: string,
  name: string,
  subjects: { subjectId: string; teacherId?: string | null; coTeacherId?: string | null }[],
  participatingClassGroupIds: string[],
  weeklySlotsRequired = 2,
): ElectiveBlockDto => ({
  id,
  name,
  subjectAssignments: subjects.map((s) => ({ teacherId: null, coTeacherId: null, ...s })),
  participatingClassGroupIds,
  weeklySlotsRequired,
  blockPattern: { kind: 'spread' },
});

export const req = (classGroupId: string, subjectId: string): GroupMemberDto => ({
  kind: 'requirement',
  classGroupId,
  subjectId,
});

export const blockMember = (blockId: string): GroupMemberDto => ({ kind: 'electiveBlock', blockId });

export const slot = (
  id: string,
  dayOfWeek: TimeSlotDto['dayOfWeek'],
  startTime: string,
  kind: TimeSlotDto['kind'] = 'Class',
): TimeSlotDto => ({
  id,
  dayOfWeek,
  startTime,
  endTime: startTime,
  onCallTeachersRequired: 0,
  kind,
  turnId: null,
});
