import type {
  RosterListEntry,
  RosterSlot,
  RosterSolution,
  SchoolDetail,
  TimeSlotDto,
} from '../../commands/records';
import { classGroup, elective, schoolDetail, subject, teacher } from '../../test/schools';

// A small school and a roster of it, for the tests of the Results page:
// two classes, an elective block, an on-call duty in a break and a
// complementary activity. Roster times carry seconds, as the shell sends them.

const bell = (
  id: string,
  dayOfWeek: TimeSlotDto['dayOfWeek'],
  startTime: string,
  endTime: string,
  kind: TimeSlotDto['kind'] = 'Class',
): TimeSlotDto => ({
  id,
  dayOfWeek,
  startTime,
  endTime,
  onCallTeachersRequired: kind === 'Break' ? 2 : 0,
  kind,
  turnId: null,
});

export function rosterSlot(
  dayOfWeek: RosterSlot['dayOfWeek'],
  start: string,
  end: string,
  kind: RosterSlot['kind'] = 'Class',
): RosterSlot {
  return { dayOfWeek, start: `${start}:00.0`, end: `${end}:00.0`, onCallTeachersRequired: 0, kind, turnId: null };
}

export function resultsSchool(parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return schoolDetail('school-1', 'Lincoln', {
    subjects: [
      { ...subject('s-math', 'Maths', 'MAT'), color: '#2f4ea8' },
      subject('s-eng', 'English', 'ENG'),
      { ...subject('s-art', 'Art', 'ART'), color: '#d946a6' },
      subject('s-mus', 'Music', 'MUS'),
    ],
    teachers: [
      teacher('t-ana', 'Ana Ruiz'),
      teacher('t-ben', 'Ben Ortiz'),
      teacher('t-cai', 'Cai Mas'),
      teacher('t-dan', 'Dan Vidal'),
    ],
    classGroups: [{ ...classGroup('c-1b', '1B'), numberOfStudents: 22 }, classGroup('c-1a', '1A')],
    rooms: [
      { id: 'r-101', name: 'Room 101', capacity: 30, subjectIds: [] },
      { id: 'r-102', name: 'Room 102', capacity: 20, subjectIds: [] },
      { id: 'r-lab', name: 'Lab', capacity: 24, subjectIds: [] },
      { id: 'r-9', name: 'Room 9', capacity: 28, subjectIds: [] },
    ],
    electives: [
      elective('e-arts', 'Arts block', [
        { subjectId: 's-art', teacherId: 't-cai' },
        { subjectId: 's-mus', teacherId: 't-dan' },
      ], ['c-1a', 'c-1b']),
    ],
    complementaryActivities: [
      {
        id: 'a-lib',
        name: 'Library',
        code: 'LIB',
        color: '#059669',
        weeklyHours: 2,
        participants: { kind: 'all' },
        scheduling: 'independent',
        countsAsTeachingLoad: false,
      },
    ],
    bellSchedule: [
      bell('m1', 'Monday', '08:00', '09:00'),
      bell('m2', 'Monday', '09:00', '10:00'),
      bell('mb', 'Monday', '10:00', '10:30', 'Break'),
      bell('m3', 'Monday', '10:30', '11:30'),
      bell('mlb', 'Monday', '11:30', '11:45', 'Break'),
      bell('t1', 'Tuesday', '08:00', '09:00'),
      bell('t2', 'Tuesday', '09:00', '10:00'),
    ],
    rosterPins: [{ kind: 'session', classGroupId: 'c-1a', subjectId: 's-math', timeSlotId: 'm1' }],
    ...parts,
  });
}

const lesson = (
  classGroupId: string,
  subjectId: string,
  teacherId: string,
  coTeacherId: string | null,
  roomId: string,
  slot: RosterSlot,
) => ({ classGroupId, subjectId, teacherId, coTeacherId, roomId, slot });

export function resultsRoster(parts: Partial<RosterSolution> = {}): RosterSolution {
  return {
    metadata: {
      status: 'Optimal',
      objectiveValue: 0,
      bestObjectiveBound: 0,
      elapsedSecs: 2,
      idealObjective: 0,
      worstObjective: 0,
    },
    version: 3,
    assignments: [
      lesson('c-1a', 's-math', 't-ana', null, 'r-101', rosterSlot('Monday', '08:00', '09:00')),
      lesson('c-1b', 's-eng', 't-ben', 't-ana', 'r-102', rosterSlot('Monday', '08:00', '09:00')),
      lesson('c-1a', 's-eng', 't-ben', null, 'r-101', rosterSlot('Tuesday', '08:00', '09:00')),
    ],
    repairs: [],
    electiveSessions: [
      {
        blockId: 'e-arts',
        slot: rosterSlot('Monday', '09:00', '10:00'),
        participatingClassGroupIds: ['c-1a', 'c-1b'],
        subjectSessions: [
          { subjectId: 's-art', teacherId: 't-cai', coTeacherId: null, roomId: 'r-lab' },
          { subjectId: 's-mus', teacherId: 't-dan', coTeacherId: null, roomId: 'r-102' },
        ],
      },
    ],
    onCallSessions: [
      { slot: rosterSlot('Monday', '10:00', '10:30', 'Break'), teacherIds: ['t-cai', 't-ben', 't-ana'] },
    ],
    complementarySessions: [
      { activityId: 'a-lib', slot: rosterSlot('Tuesday', '09:00', '10:00'), teacherIds: ['t-ana', 't-dan'] },
    ],
    ...parts,
  };
}

export function listEntry(version: number, parts: Partial<RosterListEntry> = {}): RosterListEntry {
  return {
    version,
    status: 'Optimal',
    objectiveValue: 0,
    bestObjectiveBound: 0,
    idealObjective: 0,
    worstObjective: 0,
    elapsedSecs: 2.34,
    solvedAt: '2025-03-04T09:05:00Z',
    editCount: 0,
    lastEditedAt: null,
    sessionsPlaced: 12,
    sessionsTotal: 12,
    ...parts,
  };
}
