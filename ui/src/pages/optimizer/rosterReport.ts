import type { RosterSolution, SchoolDetail, TimeSlotDto, Uuid } from '../../commands/records';
import { hoursInSchool, inSchoolInput, occupiedSlotKey, occupiedSlots } from '../../school/inSchool';
import type { SchoolLookups } from '../../school/useSchoolLookups';

export interface RosterReport {
  softHonored: number;
  softTotal: number;
  strongHonored: number;
  strongTotal: number;
  blocked: number;
  gaps: number;
  // Present while the weekly in-school cap is on.
  inSchoolMax: number | null;
  inSchoolOver: number;
  teacherCount: number;
}

function classSlotsByDay(school: SchoolDetail): TimeSlotDto[][] {
  const days = new Map<string, TimeSlotDto[]>();
  for (const slot of school.bellSchedule) {
    if (slot.kind !== 'Class') continue;
    const day = days.get(slot.dayOfWeek) ?? [];
    day.push(slot);
    days.set(slot.dayOfWeek, day);
  }
  for (const day of days.values()) day.sort((a, b) => a.startTime.localeCompare(b.startTime));
  return [...days.values()];
}

// How well the roster treats the teachers: the avoidances it honours, the
// idle class slots inside their days and the hours they spend in school.
export function rosterReport(roster: RosterSolution, school: SchoolDetail, lookups: SchoolLookups): RosterReport {
  const input = inSchoolInput(roster, lookups, school);
  const busy = occupiedSlots(input);
  const isBusy = (teacherId: Uuid, slot: TimeSlotDto) =>
    busy.get(teacherId)?.has(occupiedSlotKey(slot.dayOfWeek, slot.startTime)) ?? false;

  const slotsById = new Map(school.bellSchedule.map((slot) => [slot.id, slot]));
  const report: RosterReport = {
    softHonored: 0,
    softTotal: 0,
    strongHonored: 0,
    strongTotal: 0,
    blocked: 0,
    gaps: 0,
    inSchoolMax: null,
    inSchoolOver: 0,
    teacherCount: school.teachers.length,
  };
  for (const avoidance of school.teacherSlotAvoidances) {
    if (avoidance.level === 'Blocked') {
      report.blocked += 1;
      continue;
    }
    const slot = slotsById.get(avoidance.timeSlotId);
    const honored = slot === undefined || !isBusy(avoidance.teacherId, slot) ? 1 : 0;
    if (avoidance.level === 'Soft') {
      report.softTotal += 1;
      report.softHonored += honored;
    } else {
      report.strongTotal += 1;
      report.strongHonored += honored;
    }
  }

  const days = classSlotsByDay(school);
  for (const teacher of school.teachers) {
    for (const slots of days) {
      const first = slots.findIndex((slot) => isBusy(teacher.id, slot));
      if (first < 0) continue;
      const last = slots.findLastIndex((slot) => isBusy(teacher.id, slot));
      for (const slot of slots.slice(first + 1, last)) if (!isBusy(teacher.id, slot)) report.gaps += 1;
    }
  }

  const hours = hoursInSchool(input);
  report.inSchoolMax = hours.max;
  if (hours.max !== null) {
    for (const count of hours.byTeacher.values()) if (count > hours.max) report.inSchoolOver += 1;
  }
  return report;
}
