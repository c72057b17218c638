import { describe, expect, it } from 'vitest';
import type { SchoolDetail } from '../../commands/records';
import { classGroup, elective, requirement, schoolDetail, teacher } from '../../test/schools';
import { activity } from './fixtures';
import { teacherFigures } from './teacherFigures';
import { onCallSignature, reuseRowModels, rowModel } from './teacherRowModel';

const school = (parts: Partial<SchoolDetail> = {}) =>
  schoolDetail('s-1', 'IES One', {
    teachers: [teacher('t-ada', 'Ada'), { ...teacher('t-bo', 'Bo'), weeklyOnCall: 2 }, teacher('t-cy', 'Cy')],
    classGroups: [
      classGroup('g-1', '1A', [requirement('sub-1', 4, 't-ada', 't-bo'), requirement('sub-2', 3, 't-bo')]),
      classGroup('g-2', '1B', [requirement('sub-1', 2, 't-ada')]),
    ],
    electives: [elective('e-1', 'Options', [{ subjectId: 'sub-3', teacherId: 't-cy' }, { subjectId: 'sub-4', teacherId: 't-ada' }], ['g-1', 'g-2', 'g-3'], 3)],
    ...parts,
  });

describe('teacher figures', () => {
  it('count the lessons of teacher and co-teacher alike, and an elective once per week', () => {
    const figures = teacherFigures(school());
    expect(figures.get('t-ada')!.lessons).toBe(4 + 2 + 3);
    // Co-teacher of one requirement, teacher of another.
    expect(figures.get('t-bo')!.lessons).toBe(4 + 3);
    // One subject of a block of 3 weekly slots, whatever the number of groups.
    expect(figures.get('t-cy')!.lessons).toBe(3);
  });

  it('add on-call and the complementaries with hours, in code order; teaching counts only the teaching ones', () => {
    const figures = teacherFigures(
      school({
        complementaryActivities: [
          activity('a-lib', 'LIB', 2, { participants: { kind: 'specific', teacherIds: ['t-bo'] }, countsAsTeachingLoad: true }),
          activity('a-all', 'ALL', 1),
          activity('a-none', 'NIL', 0),
        ],
      }),
    );
    const bo = figures.get('t-bo')!;
    expect(bo.complementaries.map((load) => [load.code, load.hours, load.countsAsTeaching])).toEqual([
      ['ALL', 1, false],
      ['LIB', 2, true],
    ]);
    expect(bo.total).toBe(7 + 2 + 1 + 2);
    expect(bo.teaching).toBe(7 + 2);
    expect(figures.get('t-ada')!.complementaries.map((load) => load.code)).toEqual(['ALL']);
  });

  it('count the avoidances per level', () => {
    const figures = teacherFigures(
      school({
        teacherSlotAvoidances: [
          { teacherId: 't-ada', timeSlotId: 'ts-1', level: 'Soft' },
          { teacherId: 't-ada', timeSlotId: 'ts-2', level: 'Blocked' },
          { teacherId: 't-ada', timeSlotId: 'ts-3', level: 'Blocked' },
          { teacherId: 't-bo', timeSlotId: 'ts-1', level: 'Strong' },
        ],
      }),
    );
    expect(figures.get('t-ada')!.avoidances).toEqual({ soft: 1, strong: 0, blocked: 2 });
    expect(figures.get('t-cy')!.avoidances).toEqual({ soft: 0, strong: 0, blocked: 0 });
  });
});

describe('row models', () => {
  it('sign the on-call counts by turn id', () => {
    expect(onCallSignature({ 'turn-b': 2, 'turn-a': 1 })).toBe('turn-a:1|turn-b:2');
    expect(onCallSignature({})).toBe('');
  });

  it('are reused while every figure stays the same, and replaced when one changes', () => {
    const first = school({ complementaryActivities: [activity('a-1', 'LIB', 2)] });
    const models = (record: SchoolDetail, warning: string | null = null) => {
      const figures = teacherFigures(record);
      return record.teachers.map((entry) => rowModel(entry, figures.get(entry.id)!, entry.id === 't-cy' ? warning : null));
    };
    const before = models(first);
    const previous = new Map(before.map((model) => [model.id, model]));

    const renamedBlock = { ...first, electives: first.electives.map((block) => ({ ...block, name: 'Renamed' })) };
    expect(reuseRowModels(previous, models(renamedBlock))).toEqual(before);
    reuseRowModels(previous, models(renamedBlock)).forEach((model, index) => expect(model).toBe(before[index]));

    const recoloured = { ...first, complementaryActivities: [activity('a-1', 'LIB', 2, { color: '#d94b3a' })] };
    const changed = reuseRowModels(previous, models(recoloured, 'warned'));
    expect(changed.map((model, index) => model === before[index])).toEqual([false, false, false]);
    const warned = reuseRowModels(previous, models(first, 'warned'));
    expect(warned.map((model, index) => model === before[index])).toEqual([true, true, false]);
    const onCall = { ...first, teachers: first.teachers.map((entry) => (entry.id === 't-ada' ? { ...entry, onCallByTurn: { 'turn-1': 0 } } : entry)) };
    expect(reuseRowModels(previous, models(onCall))[0]).not.toBe(before[0]);
  });
});
