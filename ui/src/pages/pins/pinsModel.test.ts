import { describe, expect, it } from 'vitest';
import { translate, setModuleLanguage } from '../../i18n/translate';
import { band, pinsSchool, session } from './pinsTestSchool';
import { chipsBySlot, pinChoices, pinsOfGroup, pinsWeek, unpinLabel, unpinRun } from './pinsModel';
import type { RosterPin } from '../../commands/records';

setModuleLanguage('en');

function choicesAt(slotId: string, pins: RosterPin[] = [], groupId = 'g1A') {
  const school = pinsSchool(pins);
  const week = pinsWeek(school);
  const slot = school.bellSchedule.find((candidate) => candidate.id === slotId)!;
  return pinChoices(school, week, groupId, slot).map((choice) => ({
    label: translate(choice.label.key, choice.label.params),
    slots: choice.pins.map((pin) => pin.timeSlotId).join(' '),
  }));
}

describe('pinsWeek', () => {
  it('lists the groups in natural order, the rows by start and the weekdays that have slots', () => {
    const week = pinsWeek(pinsSchool());
    expect(week.groupOptions.map((option) => option.label)).toEqual(['1A', '1B', '10A']);
    expect(week.rows.map((row) => `${row.start}–${row.end}`)).toEqual([
      '08:00–09:00',
      '09:00–10:00',
      '10:00–10:30',
      '10:30–11:30',
      '11:30–12:30',
    ]);
    expect(week.days).toEqual(['Monday', 'Tuesday']);
    expect(week.classSlotsByDay.get('Monday')!.map((slot) => slot.id)).toEqual(['mon1', 'mon2', 'mon3', 'mon4']);
  });

  it('shows all five weekdays when only the weekend has slots', () => {
    const school = pinsSchool();
    school.bellSchedule = school.bellSchedule.filter((slot) => slot.dayOfWeek === 'Saturday');
    expect(pinsWeek(school).days).toEqual(['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday']);
  });
});

describe('pinChoices', () => {
  it.each<[string, string, RosterPin[], string[]]>([
    [
      'every run each pattern allows, breaks not interrupting a run',
      'mon1',
      [],
      [
        'Pin Maths here (2-slot block) @ mon1 mon2',
        'Pin Maths here @ mon1',
        'Pin Biology here @ mon1',
        'Pin Art here (3-slot block) @ mon1 mon2 mon3',
        'Pin Options here (2-slot band) @ mon1 mon2',
      ],
    ],
    ['no run past the last class slot of the day', 'mon4', [], ['Pin Maths here @ mon4', 'Pin Biology here @ mon4']],
    [
      'no run over a slot blocked for the group',
      'tue1',
      [],
      ['Pin Maths here @ tue1', 'Pin Biology here @ tue1'],
    ],
    [
      'only the single slot when a block would pass the weekly count',
      'mon3',
      ['mon1', 'mon2', 'tue1', 'sat1'].map((slot) => session('sMat', slot)),
      ['Pin Maths here @ mon3', 'Pin Biology here @ mon3', 'Pin Options here (2-slot band) @ mon3 mon4'],
    ],
    [
      'nothing of a lesson whose weekly count is pinned, nor a run over a pin already set',
      'mon1',
      [
        ...['mon3', 'mon4', 'tue1', 'sat1'].map((slot) => session('sBio', slot)),
        session('sMat', 'mon2'),
        band('tue1'),
      ],
      ['Pin Maths here @ mon1', 'Pin Art here (3-slot block) @ mon1 mon2 mon3'],
    ],
  ])('offers %s', (_, slot, pins, expected) => {
    expect(choicesAt(slot, pins).map(({ label, slots }) => `${label} @ ${slots}`)).toEqual(expected);
  });

  it('offers the bands of every block the group takes part in, in the school order', () => {
    expect(choicesAt('mon3', [], 'g1B').map(({ label }) => label)).toEqual([
      'Pin Maths here',
      'Pin Options here (2-slot band)',
      'Pin Languages here',
    ]);
  });

  it('offers nothing at a slot that is not a class slot', () => {
    expect(choicesAt('monBreak')).toEqual([]);
  });
});

describe('unpinning', () => {
  const week = (pins: RosterPin[]) => pinsWeek(pinsSchool(pins));
  const describeRun = (pins: RosterPin[], chip: RosterPin) => {
    const run = unpinRun(week(pins), chip);
    const label = unpinLabel(chip, run.length);
    return `${translate(label.key, label.params)} @ ${run.map((pin) => pin.timeSlotId).join(' ')}`;
  };

  it.each<[string, RosterPin[], RosterPin, string]>([
    [
      'the whole block from any of its slots, across a break',
      ['mon1', 'mon2', 'mon3'].map((slot) => session('sArt', slot)),
      session('sArt', 'mon2'),
      'Unpin the 3-slot block @ mon1 mon2 mon3',
    ],
    [
      'a single pin beside another lesson',
      [session('sMat', 'mon1'), session('sBio', 'mon2'), session('sMat', 'mon3')],
      session('sMat', 'mon1'),
      'Unpin @ mon1',
    ],
    ['a band of two', [band('mon3'), band('mon4')], band('mon4'), 'Unpin the 2-slot band @ mon3 mon4'],
    ['a band of one', [band('tue1')], band('tue1'), 'Unpin the elective band @ tue1'],
    ['a pin outside the class slots alone', [session('sMat', 'gone')], session('sMat', 'gone'), 'Unpin @ gone'],
  ])('takes %s', (_, pins, chip, expected) => {
    expect(describeRun(pins, chip)).toBe(expected);
  });
});

describe('pins of a group', () => {
  it('holds its session pins and the bands of its blocks, and shows those whose slot exists', () => {
    const pins = [
      session('sMat', 'mon1'),
      session('sMat', 'mon1', 'g1B'),
      band('mon2'),
      band('mon3', 'eLang'),
      session('sGone', 'tue1'),
      session('sBio', 'removed-slot'),
    ];
    const school = pinsSchool(pins);
    expect(pinsOfGroup(school, 'g1A')).toEqual([pins[0], pins[2], pins[4], pins[5]]);
    const chips = chipsBySlot(school, pinsWeek(school), 'g1A');
    expect(Object.fromEntries([...chips].map(([key, list]) => [key, list.map((chip) => chip.label)]))).toEqual({
      'Monday|08:00': ['Maths'],
      'Monday|09:00': ['Options'],
      'Tuesday|08:00': ['?'],
    });
  });
});
