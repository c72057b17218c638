import type { BlockPattern, RosterPin, SchoolDetail, TimeSlotDto } from '../../commands/records';
import { classGroup, elective, requirement, schoolDetail, subject } from '../../test/schools';

// A small school for the pins page's tests: Monday has two class slots, a
// break and two more; Tuesday two; Saturday one (never shown). 1A is blocked
// at Tuesday's second slot.

const slot = (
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
  onCallTeachersRequired: 0,
  kind,
  turnId: null,
});

const fixed = (...blocks: number[]): BlockPattern => ({ kind: 'fixedBlocks', blocks, gaps: [] });
const shaped = (subjectId: string, weeklySlots: number, blockPattern: BlockPattern) => ({
  ...requirement(subjectId, weeklySlots),
  blockPattern,
});

export const session = (subjectId: string, timeSlotId: string, classGroupId = 'g1A'): RosterPin => ({
  kind: 'session',
  classGroupId,
  subjectId,
  timeSlotId,
});
export const band = (timeSlotId: string, electiveBlockId = 'eOpt'): RosterPin => ({
  kind: 'electiveBlockSlot',
  electiveBlockId,
  timeSlotId,
});

export function pinsSchool(rosterPins: RosterPin[] = [], parts: Partial<SchoolDetail> = {}): SchoolDetail {
  return schoolDetail('school-1', 'Riverside', {
    subjects: [
      { ...subject('sMat', 'Maths', 'MAT'), color: '#aa3322' },
      subject('sBio', 'Biology', 'BIO'),
      subject('sArt', 'Art', 'ART'),
    ],
    classGroups: [
      classGroup('g1B', '1B', [requirement('sMat', 2)]),
      classGroup('g1A', '1A', [
        shaped('sMat', 5, fixed(2, 2, 1)),
        requirement('sBio', 4),
        shaped('sArt', 3, fixed(3)),
      ]),
      classGroup('g10A', '10A'),
    ],
    bellSchedule: [
      slot('mon4', 'Monday', '11:30', '12:30'),
      slot('mon1', 'Monday', '08:00', '09:00'),
      slot('mon2', 'Monday', '09:00', '10:00'),
      slot('monBreak', 'Monday', '10:00', '10:30', 'Break'),
      slot('mon3', 'Monday', '10:30', '11:30'),
      slot('tue1', 'Tuesday', '08:00', '09:00'),
      slot('tue2', 'Tuesday', '09:00', '10:00'),
      slot('sat1', 'Saturday', '08:00', '09:00'),
    ],
    electives: [
      { ...elective('eOpt', 'Options', [{ subjectId: 'sArt' }], ['g1A', 'g1B'], 2), blockPattern: fixed(2) },
      elective('eLang', 'Languages', [{ subjectId: 'sBio' }], ['g1B'], 1),
    ],
    classGroupSlotBlocks: [{ classGroupId: 'g1A', timeSlotId: 'tue2' }],
    rosterPins,
    ...parts,
  });
}
