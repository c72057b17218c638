import { describe, expect, it } from 'vitest';
import { classGroup, elective, requirement, schoolDetail, subject, teacher } from '../test/schools';
import { classSearchText, electiveCodes, electivesOfClass, weeklySlotsOfClass } from './classAssignments';
import { schoolLookups } from './useSchoolLookups';

const school = schoolDetail('s', 'IES', {
  subjects: [subject('fr', 'Français', 'FR'), subject('de', 'Deutsch', 'DE'), subject('mat', 'Matemàtiques', 'MAT')],
  teachers: [teacher('t-1', 'Núria Soler'), teacher('t-2', 'Pau Vidal')],
  classGroups: [
    classGroup('g-1', '1º ESO A', [requirement('mat', 4, 't-1', 't-2'), requirement('gone', 1)]),
    classGroup('g-2', '1º ESO B'),
  ],
  electives: [
    elective('e-1', 'Idiomes', [{ subjectId: 'fr', teacherId: 't-2' }, { subjectId: 'gone' }, { subjectId: 'de' }], ['g-1'], 3),
    elective('e-2', 'Other', [{ subjectId: 'de' }], ['g-2'], 2),
    elective('e-3', 'Both', [{ subjectId: 'fr' }], ['g-2', 'g-1'], 1),
  ],
});
const { subjectsById, teachersById } = schoolLookups(school);

describe('class group summaries', () => {
  it('writes the codes of a block in assignment order, "?" for a missing subject', () => {
    expect(electiveCodes(school.electives[0]!, subjectsById)).toBe('FR/?/DE');
  });

  it('lists the blocks a class group takes part in, in school order', () => {
    expect(electivesOfClass('g-1', school.electives).map((block) => block.id)).toEqual(['e-1', 'e-3']);
    expect(electivesOfClass('g-9', school.electives)).toEqual([]);
  });

  it('adds the weekly slots of requirements and elective blocks', () => {
    expect(weeklySlotsOfClass(school.classGroups[0]!, school.electives)).toBe(4 + 1 + 3 + 1);
    expect(weeklySlotsOfClass(school.classGroups[1]!, school.electives)).toBe(2 + 1);
  });

  it('finds a class group by its name, subjects, teachers and blocks, folded', () => {
    const texts = classSearchText(school.classGroups, school.electives, subjectsById, teachersById);
    expect(texts.get('g-1')).toBe(
      ['1esoa', 'matematiques', 'mat', 'nuriasoler', 'pauvidal', 'idiomes', 'francais', 'fr', 'pauvidal', 'deutsch', 'de', 'both', 'francais', 'fr'].join(' '),
    );
    expect(texts.get('g-2')).toBe('1esob other deutsch de both francais fr');
  });
});
