import { describe, expect, it } from 'vitest';
import type { HistoryEntryDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { renderInEnglish } from '../../test/renderWithProviders';
import { catalogs, type Language, type TextKey } from '../../i18n/catalogs';
import { textFrom, type TextParams } from '../../i18n/translate';
import { entityLabel, fillTemplate, historySentence } from './historySentence';
import { historyEntry } from './historyTestEntries';

function Sentence({ entry }: { entry: HistoryEntryDto }) {
  const { t } = useI18n();
  return <p>{historySentence(entry, t)}</p>;
}

// The sentence's text, and its bold parts.
function said(parts: Partial<HistoryEntryDto>) {
  const { container } = renderInEnglish(<Sentence entry={historyEntry(7, parts)} />);
  const sentence = container.querySelector('p')!;
  return {
    text: sentence.textContent,
    bold: [...sentence.querySelectorAll('strong')].map((element) => element.textContent),
  };
}

const teacher = { entityType: 'teacher', label: 'Ada Lovelace' };
const group = { entityType: 'classGroup', label: '1A' };
const follows = { entityType: 'followsGroup', label: 'Lab pair' };
const rel = (...labels: string[]) => labels.map((label) => ({ entityType: 'x', label }));
const level = (value: 'soft' | 'strong' | 'blocked' | 'none') => ({ kind: 'level' as const, value });
const plain = { field: undefined, before: undefined, after: undefined };

describe('historySentence', () => {
  it.each<[string, Partial<HistoryEntryDto>, string, string[]]>([
    ['an added teacher', { ...plain, kind: 'created', entity: teacher }, 'Added Ada Lovelace', ['Ada Lovelace']],
    [
      'an added room',
      { ...plain, kind: 'created', entity: { entityType: 'room', label: 'Lab' } },
      'Added the room Lab',
      ['Lab'],
    ],
    [
      'a removed entity of a type without an article',
      { ...plain, kind: 'removed', entity: { entityType: 'widget', label: 'W' } },
      'Removed widget W',
      ['W'],
    ],
    [
      'a rename',
      {
        ...plain,
        kind: 'renamed',
        before: { kind: 'text', value: 'Maths' },
        after: { kind: 'text', value: 'Mathematics' },
      },
      'Renamed Maths to Mathematics',
      ['Maths', 'Mathematics'],
    ],
    ['reordered turns', { ...plain, kind: 'reordered', count: 3 }, 'Reordered 3 turns', []],
    ['reordered without a count', { ...plain, kind: 'reordered' }, 'Reordered 0 turns', []],
    [
      'a restore',
      { ...plain, kind: 'restored', after: { kind: 'number', value: 12 } },
      'Restored the school to version #12',
      ['#12'],
    ],
    [
      'an assignment with two related',
      { ...plain, kind: 'assigned', entity: teacher, related: rel('1A', 'Maths') },
      'Assigned Ada Lovelace: Maths in 1A',
      ['Ada Lovelace', 'Maths', '1A'],
    ],
    [
      'a teacher unassigned',
      { ...plain, kind: 'unassigned', entity: teacher, related: rel('Maths') },
      'Removed Ada Lovelace from Maths',
      ['Ada Lovelace', 'Maths'],
    ],
    [
      'a subject unassigned from a group',
      { ...plain, kind: 'unassigned', entity: group, related: rel('Maths', 'other') },
      'Removed Maths from 1A',
      ['Maths', '1A'],
    ],
    [
      'a lesson pinned',
      { ...plain, kind: 'pinned', entity: group, related: rel('Maths', 'Mon 08:00', 'Mon 09:00') },
      'Pinned Maths at Mon 08:00, Mon 09:00 in 1A',
      ['Maths', 'Mon 08:00', 'Mon 09:00', '1A'],
    ],
    [
      'a band unpinned',
      {
        ...plain,
        kind: 'unpinned',
        entity: { entityType: 'electiveBlock', label: 'Options' },
        related: rel('Tue 10:00'),
      },
      'Unpinned the band Options from Tue 10:00',
      ['Options', 'Tue 10:00'],
    ],
    ['all pins cleared', { ...plain, kind: 'bulk', field: 'rosterPins', count: 4 }, 'Removed all 4 roster pins', []],
    [
      'slots unblocked',
      { ...plain, kind: 'bulk', entity: group, count: 2, after: level('none') },
      'Unblocked 2 slots in 1A',
      ['1A'],
    ],
    [
      'slots blocked',
      { ...plain, kind: 'bulk', entity: group, count: 2, after: level('soft') },
      'Blocked 2 slots in 1A',
      ['1A'],
    ],
    [
      'slots strongly avoided',
      { ...plain, kind: 'bulk', entity: teacher, count: 5, after: level('strong') },
      'Set 5 slots to strongly avoid for Ada Lovelace',
      ['Ada Lovelace'],
    ],
    [
      'time slots given a turn',
      { ...plain, kind: 'bulk', entity: { entityType: 'timeSlot', label: '' }, field: 'turn', count: 6 },
      'Assigned a turn to 6 time slots',
      [],
    ],
    [
      'time slots added',
      { ...plain, kind: 'bulk', entity: { entityType: 'timeSlot', label: '' }, count: 6 },
      'Added 6 time slots',
      [],
    ],
    [
      'assignments copied',
      { ...plain, kind: 'bulk', entity: group, count: 3 },
      "Copied 1A's assignments to 3 classes",
      ['1A'],
    ],
    [
      'another bulk change',
      { ...plain, kind: 'bulk', field: 'capacity', count: 3 },
      'Changed the capacity of Maths ×3',
      ['Maths'],
    ],
    [
      'a slot blocked',
      { ...plain, kind: 'valueSet', entity: group, related: rel('Mon 08:00'), after: level('blocked') },
      'Blocked Mon 08:00 in 1A',
      ['Mon 08:00', '1A'],
    ],
    [
      'an avoidance cleared',
      { ...plain, kind: 'valueSet', entity: teacher, related: rel('Mon 08:00') },
      'Cleared the constraint on Mon 08:00 for Ada Lovelace',
      ['Mon 08:00', 'Ada Lovelace'],
    ],
    [
      'weekly slots',
      {
        kind: 'valueSet',
        entity: group,
        field: 'weeklySlots',
        related: rel('Maths'),
        after: { kind: 'number', value: 4 },
      },
      'Set 4 weekly slots of Maths in 1A',
      ['Maths', '1A'],
    ],
    [
      'on-call duties',
      {
        kind: 'valueSet',
        entity: teacher,
        field: 'onCall',
        related: rel('Morning'),
        before: { kind: 'number', value: 1 },
        after: { kind: 'number', value: 2 },
      },
      'Changed the on-call of Ada Lovelace in Morning 1→2',
      ['Ada Lovelace', 'Morning'],
    ],
    [
      'a shape',
      {
        kind: 'valueSet',
        entity: group,
        field: 'blockPattern',
        related: rel('Maths'),
        before: { kind: 'pattern', spread: true, blocks: [], gaps: [] },
        after: { kind: 'pattern', spread: false, blocks: [2, 2, 1], gaps: [1, 0] },
      },
      'Changed the shape of Maths in 1A Spread→2◌2+1',
      ['Maths', '1A'],
    ],
    [
      'a break allowed',
      { kind: 'valueSet', entity: follows, field: 'allowBreak', after: { kind: 'text', value: 'true' } },
      'Allowed a gap in Lab pair',
      ['Lab pair'],
    ],
    [
      'a break refused',
      { kind: 'valueSet', entity: follows, field: 'allowBreak', after: { kind: 'text', value: 'false' } },
      'Required Lab pair to stay back-to-back',
      ['Lab pair'],
    ],
    [
      'a cleared value',
      {
        kind: 'valueSet',
        entity: teacher,
        field: 'department',
        before: { kind: 'label', value: 'Sciences', entity_type: 'department' },
        after: { kind: 'text', value: '—' },
      },
      'Cleared the department of Ada Lovelace',
      ['Ada Lovelace'],
    ],
    ['a colour change', {}, 'Changed the colour of Maths #AA3322→#2F4EA8', ['Maths']],
    [
      'a value of a field without a text',
      { field: 'mood', before: undefined, after: { kind: 'level', value: 'strong' } },
      'Changed mood Maths Strongly avoid',
      ['Maths'],
    ],
    ['another kind of change', { ...plain, kind: 'other' }, 'Updated the school', []],
  ])('says %s', (_, parts, text, bold) => {
    expect(said(parts)).toEqual({ text, bold });
  });

  it('labels the free days of a shape and shows its written pattern as the tooltip', () => {
    const { container } = renderInEnglish(
      <Sentence
        entry={historyEntry(3, {
          entity: group,
          field: 'blockPattern',
          related: rel('Art'),
          before: undefined,
          after: { kind: 'pattern', spread: false, blocks: [2, 1, 1], gaps: [2, 1] },
        })}
      />,
    );
    expect(container.querySelector('.diff-pattern')).toHaveAttribute('title', '2+◌×2+1+◌+1');
    expect([...container.querySelectorAll('.diff-gap')].map((gap) => gap.getAttribute('aria-label'))).toEqual([
      '2 required free days',
      'required free day',
    ]);
  });

  it('leaves a placeholder without a part as written', () => {
    const { container } = renderInEnglish(<p>{fillTemplate('Moved {label} to {place}', { label: 'Maths' })}</p>);
    expect(container.textContent).toBe('Moved Maths to {place}');
  });

  const speaking = (language: Language) => (key: TextKey, params?: TextParams) =>
    textFrom(catalogs[language], key, params);

  it.each<[string, Language, string, string, string]>([
    ['a slot in Spanish', 'es', 'timeSlot', 'Thursday 12:40–13:30', 'Jueves 12:40–13:30'],
    ['a slot in Valencian', 'ca', 'timeSlot', 'Sunday 08:00–08:55', 'Diumenge 08:00–08:55'],
    ['a slot in English', 'en', 'timeSlot', 'Monday 08:00–08:55', 'Monday 08:00–08:55'],
    ['a gone slot, named by its short id', 'es', 'timeSlot', '#1ed7c0', '#1ed7c0'],
    ['a room named like a slot', 'es', 'room', 'Monday 08:00–08:55', 'Monday 08:00–08:55'],
    ['a slot whose day only starts a word', 'es', 'timeSlot', 'Mondays 08:00', 'Mondays 08:00'],
  ])('says the day of %s in the interface language', (_, language, entityType, label, shown) => {
    expect(entityLabel(entityType, label, speaking(language))).toBe(shown);
  });

  it('says the slot of an avoidance sentence and of a label value in the interface language', () => {
    const slot = { entityType: 'timeSlot', label: 'Thursday 12:40–13:30' };
    const t = speaking('es');
    const avoided = { ...plain, kind: 'valueSet' as const, entity: teacher, after: level('soft') };
    const slotValue = { kind: 'label' as const, value: 'Friday 09:00–09:55', entity_type: 'timeSlot' };
    const { container } = renderInEnglish(
      <>
        <p>{historySentence(historyEntry(1, { ...avoided, related: [slot] }), t)}</p>
        <p>{historySentence(historyEntry(2, { ...avoided, field: 'turn', after: slotValue }), t)}</p>
      </>,
    );
    const [avoid, value] = [...container.querySelectorAll('p')].map((p) => p.textContent ?? '');
    expect(avoid).toContain('Jueves 12:40–13:30');
    expect(avoid).not.toContain('Thursday');
    expect(value).toContain('Viernes 09:00–09:55');
  });
});
