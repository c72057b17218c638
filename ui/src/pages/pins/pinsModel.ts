import type {
  BlockPattern,
  DayOfWeek,
  RosterPin,
  SchoolDetail,
  TimeSlotDto,
  Uuid,
} from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import { WEEKDAYS } from '../../school';
import { compareNatural, type SelectOption } from '../../widgets';

// The figures of the pins page, derived from the school record alone.

const hhmm = (time: string) => time.slice(0, 5);
export const slotKey = (day: DayOfWeek, start: string) => `${day}|${hhmm(start)}`;

export function pinKey(pin: RosterPin): string {
  return pin.kind === 'session'
    ? `session|${pin.classGroupId}|${pin.subjectId}|${pin.timeSlotId}`
    : `elective|${pin.electiveBlockId}|${pin.timeSlotId}`;
}

// The same lesson (group and subject) or band (block) as `pin`, at `timeSlotId`.
function movedTo(pin: RosterPin, timeSlotId: Uuid): RosterPin {
  return { ...pin, timeSlotId };
}

export interface WeekRow {
  key: string;
  start: string;
  end: string;
}

export interface PinsWeek {
  groupOptions: SelectOption[];
  // Each day's class slots in start order.
  classSlotsByDay: ReadonlyMap<DayOfWeek, readonly TimeSlotDto[]>;
  rows: readonly WeekRow[];
  days: readonly DayOfWeek[];
  slotAt: ReadonlyMap<string, TimeSlotDto>;
  slotsById: ReadonlyMap<Uuid, TimeSlotDto>;
  pinKeys: ReadonlySet<string>;
}

export function pinsWeek(school: SchoolDetail): PinsWeek {
  const groupOptions = school.classGroups
    .map((group) => ({ id: group.id, label: group.name }))
    .sort((a, b) => compareNatural(a.label, b.label));

  const byStart = (a: TimeSlotDto, b: TimeSlotDto) => hhmm(a.startTime).localeCompare(hhmm(b.startTime));
  const classSlotsByDay = new Map<DayOfWeek, TimeSlotDto[]>();
  for (const slot of school.bellSchedule) {
    if (slot.kind !== 'Class') continue;
    const day = classSlotsByDay.get(slot.dayOfWeek) ?? [];
    day.push(slot);
    classSlotsByDay.set(slot.dayOfWeek, day);
  }
  for (const slots of classSlotsByDay.values()) slots.sort(byStart);

  const rowsByKey = new Map<string, WeekRow>();
  for (const slot of school.bellSchedule) {
    const key = hhmm(slot.startTime);
    if (!rowsByKey.has(key)) rowsByKey.set(key, { key, start: hhmm(slot.startTime), end: hhmm(slot.endTime) });
  }
  const rows = [...rowsByKey.values()].sort((a, b) => a.key.localeCompare(b.key));

  const usedDays = WEEKDAYS.filter((day) => school.bellSchedule.some((slot) => slot.dayOfWeek === day));
  return {
    groupOptions,
    classSlotsByDay,
    rows,
    days: usedDays.length > 0 ? usedDays : WEEKDAYS,
    slotAt: new Map(school.bellSchedule.map((slot) => [slotKey(slot.dayOfWeek, slot.startTime), slot])),
    slotsById: new Map(school.bellSchedule.map((slot) => [slot.id, slot])),
    pinKeys: new Set(school.rosterPins.map(pinKey)),
  };
}

// The session pins of the group and the band pins of the elective blocks it
// takes part in.
export function pinsOfGroup(school: SchoolDetail, groupId: Uuid): RosterPin[] {
  const blocks = new Set(
    school.electives.filter((block) => block.participatingClassGroupIds.includes(groupId)).map((block) => block.id),
  );
  return school.rosterPins.filter((pin) =>
    pin.kind === 'session' ? pin.classGroupId === groupId : blocks.has(pin.electiveBlockId),
  );
}

export function blockedSlotsOf(school: SchoolDetail, groupId: Uuid): ReadonlySet<Uuid> {
  return new Set(
    school.classGroupSlotBlocks.filter((block) => block.classGroupId === groupId).map((block) => block.timeSlotId),
  );
}

export interface PinChip {
  pin: RosterPin;
  label: string;
  color: string | null;
  elective: boolean;
}

// The group's pins as chips under the day and start of their slot; a pin
// whose slot is gone is not shown.
export function chipsBySlot(school: SchoolDetail, week: PinsWeek, groupId: Uuid): Map<string, PinChip[]> {
  const subjects = new Map(school.subjects.map((subject) => [subject.id, subject]));
  const blocks = new Map(school.electives.map((block) => [block.id, block]));
  const chips = new Map<string, PinChip[]>();
  for (const pin of pinsOfGroup(school, groupId)) {
    const slot = week.slotsById.get(pin.timeSlotId);
    if (!slot) continue;
    const chip: PinChip =
      pin.kind === 'session'
        ? {
            pin,
            label: subjects.get(pin.subjectId)?.name ?? '?',
            color: subjects.get(pin.subjectId)?.color ?? null,
            elective: false,
          }
        : { pin, label: blocks.get(pin.electiveBlockId)?.name ?? '?', color: null, elective: true };
    const key = slotKey(slot.dayOfWeek, slot.startTime);
    chips.set(key, [...(chips.get(key) ?? []), chip]);
  }
  return chips;
}

export interface MenuLabel {
  key: TextKey;
  params: Record<string, string | number>;
}

export interface MenuChoice {
  key: string;
  label: MenuLabel;
  // What the pinned toast names.
  name: string;
  pins: RosterPin[];
}

// The run lengths a pattern allows, largest first.
function runSizes(pattern: BlockPattern): number[] {
  if (pattern.kind === 'spread') return [1];
  return [...new Set(pattern.blocks)].filter((size) => size >= 1).sort((a, b) => b - a);
}

// The choices of pinning a lesson or band at `slot` for the group: one per
// run length its pattern allows that still fits its weekly count, the day's
// remaining class slots, the group's blocked slots and the pins already set.
export function pinChoices(school: SchoolDetail, week: PinsWeek, groupId: Uuid, slot: TimeSlotDto): MenuChoice[] {
  const daySlots = week.classSlotsByDay.get(slot.dayOfWeek) ?? [];
  const from = daySlots.findIndex((candidate) => candidate.id === slot.id);
  if (from < 0) return [];
  const blocked = blockedSlotsOf(school, groupId);
  const choices: MenuChoice[] = [];

  const offer = (
    owner: string,
    pattern: BlockPattern,
    weekly: number,
    pinned: number,
    pinAt: (timeSlotId: Uuid) => RosterPin,
    label: (size: number) => MenuLabel,
    name: string,
  ) => {
    for (const size of runSizes(pattern)) {
      if (pinned + size > weekly) continue;
      const run = daySlots.slice(from, from + size);
      if (run.length < size || run.some((runSlot) => blocked.has(runSlot.id))) continue;
      const pins = run.map((runSlot) => pinAt(runSlot.id));
      if (pins.some((pin) => week.pinKeys.has(pinKey(pin)))) continue;
      choices.push({ key: `${owner}|${size}`, label: label(size), name, pins });
    }
  };

  const group = school.classGroups.find((candidate) => candidate.id === groupId);
  const subjects = new Map(school.subjects.map((subject) => [subject.id, subject]));
  for (const requirement of group?.weeklySubjectRequirements ?? []) {
    const subject = subjects.get(requirement.subjectId)?.name ?? '?';
    const pinned = school.rosterPins.filter(
      (pin) => pin.kind === 'session' && pin.classGroupId === groupId && pin.subjectId === requirement.subjectId,
    ).length;
    offer(
      `subject|${requirement.subjectId}`,
      requirement.blockPattern,
      requirement.weeklySlotsRequired,
      pinned,
      (timeSlotId) => ({ kind: 'session', classGroupId: groupId, subjectId: requirement.subjectId, timeSlotId }),
      (size): MenuLabel =>
        size === 1
          ? { key: 'pins.menuPinSubject', params: { subject } }
          : { key: 'pins.menuPinSubjectBlock', params: { subject, count: size } },
      subject,
    );
  }
  for (const block of school.electives) {
    if (!block.participatingClassGroupIds.includes(groupId)) continue;
    const pinned = school.rosterPins.filter(
      (pin) => pin.kind === 'electiveBlockSlot' && pin.electiveBlockId === block.id,
    ).length;
    offer(
      `elective|${block.id}`,
      block.blockPattern,
      block.weeklySlotsRequired,
      pinned,
      (timeSlotId) => ({ kind: 'electiveBlockSlot', electiveBlockId: block.id, timeSlotId }),
      (size): MenuLabel =>
        size === 1
          ? { key: 'pins.menuPinElective', params: { name: block.name } }
          : { key: 'pins.menuPinElectiveBlock', params: { name: block.name, count: size } },
      block.name,
    );
  }
  return choices;
}

// The whole contiguous run of the same lesson or band that `pin` is part of
// on its day, in slot order.
export function unpinRun(week: PinsWeek, pin: RosterPin): RosterPin[] {
  const slot = week.slotsById.get(pin.timeSlotId);
  const daySlots = slot ? (week.classSlotsByDay.get(slot.dayOfWeek) ?? []) : [];
  const at = daySlots.findIndex((candidate) => candidate.id === pin.timeSlotId);
  if (at < 0) return [pin];
  const pinnedAt = (index: number) => week.pinKeys.has(pinKey(movedTo(pin, daySlots[index]!.id)));
  let first = at;
  while (first > 0 && pinnedAt(first - 1)) first -= 1;
  let last = at;
  while (last < daySlots.length - 1 && pinnedAt(last + 1)) last += 1;
  return daySlots.slice(first, last + 1).map((runSlot) => movedTo(pin, runSlot.id));
}

export function unpinLabel(pin: RosterPin, runLength: number): MenuLabel {
  if (pin.kind === 'electiveBlockSlot')
    return runLength > 1
      ? { key: 'pins.menuUnpinElectiveBlock', params: { count: runLength } }
      : { key: 'pins.menuUnpinElective', params: {} };
  return runLength > 1
    ? { key: 'pins.menuUnpinBlock', params: { count: runLength } }
    : { key: 'pins.menuUnpin', params: {} };
}
