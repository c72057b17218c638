import { Fragment, type CSSProperties, type ReactNode } from 'react';
import type { DayOfWeek, HistoryEntryDto, HistoryValue } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import { placeholderPattern } from '../../i18n/placeholders';
import { hasText } from '../../i18n/translate';
import { ALL_DAYS } from '../../school/domain';
import { GAP_GLYPH, formatBlockPattern, normalizeGaps } from '../../school';

// The sentence of one history entry, said in the interface language from the
// language-neutral record the service gives.

type Translate = (key: TextKey, params?: Readonly<Record<string, unknown>>) => string;
type Parts = Readonly<Record<string, ReactNode>>;

// Fills each "{name}" of the template with its part; a placeholder without a
// part stays as written.
export function fillTemplate(template: string, parts: Parts): ReactNode {
  const pieces: ReactNode[] = [];
  let last = 0;
  for (const match of template.matchAll(placeholderPattern)) {
    const name = match[1]!;
    if (!Object.hasOwn(parts, name)) continue;
    pieces.push(template.slice(last, match.index));
    pieces.push(<Fragment key={pieces.length}>{parts[name]}</Fragment>);
    last = match.index! + match[0].length;
  }
  pieces.push(template.slice(last));
  return <>{pieces}</>;
}

const bold = (text: string): ReactNode => (text ? <strong>{text}</strong> : '');

// The text of a catalog key built at run time, else the bare word.
function lookup(t: Translate, prefix: string, word: string): string {
  const key = `${prefix}${word}`;
  return hasText(key) ? t(key) : word;
}

function PatternValue({ value, t }: { value: Extract<HistoryValue, { kind: 'pattern' }>; t: Translate }) {
  if (value.spread) return <>{t('assignments.blockPattern.spread')}</>;
  const gaps = normalizeGaps(value.blocks, value.gaps);
  return (
    <span className="diff-pattern mono" title={formatBlockPattern(value.blocks, gaps)}>
      {value.blocks.map((block, index) => {
        const gap = gaps[index - 1] ?? 0;
        return (
          <Fragment key={index}>
            {index > 0 &&
              (gap > 0 ? (
                <span
                  className="diff-gap"
                  aria-label={gap > 1 ? t('history.pattern.gapDayCount', { count: gap }) : t('history.pattern.gapDay')}
                >
                  {gap > 1 ? `${GAP_GLYPH}×${gap}` : GAP_GLYPH}
                </span>
              ) : (
                '+'
              ))}
            {block}
          </Fragment>
        );
      })}
    </span>
  );
}

// A time slot's label arrives as the English day name, a space and the
// times ("Thursday 12:40–13:30"); the day is said in the interface language.
// Labels of other entities are names and stay as they are.
const slotLabel = new RegExp(`^(${ALL_DAYS.join('|')})( .*)$`, 's');

export function entityLabel(entityType: string, label: string, t: Translate): string {
  if (entityType !== 'timeSlot') return label;
  const match = slotLabel.exec(label);
  return match ? `${t(`day.${match[1]! as DayOfWeek}`)}${match[2]!}` : label;
}

export function HistoryValueView({ value, t }: { value: HistoryValue; t: Translate }) {
  switch (value.kind) {
    case 'pattern':
      return <PatternValue value={value} t={t} />;
    case 'color':
      return (
        <span className="diff-color">
          <span className="diff-swatch" style={{ '--swatch': value.value } as CSSProperties} aria-hidden="true" />
          <span className="mono">{value.value.toUpperCase()}</span>
        </span>
      );
    case 'level':
      return <>{lookup(t, 'history.level.', value.value)}</>;
    case 'label':
      return <>{entityLabel(value.entity_type, value.value, t)}</>;
    default:
      return <>{String(value.value)}</>;
  }
}

function ChangeChip({ entry, t }: { entry: HistoryEntryDto; t: Translate }) {
  return (
    <span className="diff-chip">
      {entry.before && <HistoryValueView value={entry.before} t={t} />}
      {entry.before && entry.after && <span className="diff-arrow">→</span>}
      {entry.after && <HistoryValueView value={entry.after} t={t} />}
    </span>
  );
}

const textOf = (value: HistoryValue | undefined) =>
  value && (value.kind === 'text' || value.kind === 'label') ? value.value : '';
const numberOf = (value: HistoryValue | undefined) => (value?.kind === 'number' ? value.value : '');

// The sentence: a template with its parts, and what follows it (a change
// chip or a count).
export function historySentence(entry: HistoryEntryDto, t: Translate): ReactNode {
  const related = (entry.related ?? []).map((item) => entityLabel(item.entityType, item.label, t));
  const type = entry.entity.entityType;
  const label = bold(entityLabel(type, entry.entity.label, t));
  const entity = lookup(t, 'history.artDef.', type);
  const of = entry.field ? lookup(t, 'history.of.', entry.field) : '';
  const count = entry.count ?? 0;
  const say = (key: TextKey, parts: Parts, after?: ReactNode): ReactNode => (
    <>
      {fillTemplate(t(key), parts)}
      {after && <> {after}</>}
    </>
  );
  const chip = <ChangeChip entry={entry} t={t} />;
  // "B in A" with two related labels, the one with one.
  const rest =
    related.length >= 2 ? (
      <>
        {bold(related[1]!)} {t('history.sep.in')} {bold(related[0]!)}
      </>
    ) : (
      bold(related[0] ?? '')
    );

  switch (entry.kind) {
    case 'created':
      return type === 'teacher'
        ? say('history.say.createdPerson', { label })
        : say('history.say.created', { entity, label });
    case 'removed':
      return type === 'teacher'
        ? say('history.say.removedPerson', { label })
        : say('history.say.removed', { entity, label });
    case 'renamed':
      return say('history.say.renamed', { from: bold(textOf(entry.before)), to: bold(textOf(entry.after)) });
    case 'reordered':
      return say('history.say.reordered', { count });
    case 'restored':
      return say('history.say.restored', { version: bold(`#${numberOf(entry.after)}`) });
    case 'assigned':
      return say('history.say.assigned', { label, rest });
    case 'unassigned':
      return type === 'teacher'
        ? say('history.say.unassignedPerson', { label, rest })
        : say('history.say.unassigned', { rest: bold(related[0] ?? ''), label });
    case 'pinned':
    case 'unpinned': {
      const pinned = entry.kind === 'pinned';
      if (type === 'electiveBlock')
        return say(pinned ? 'history.say.pinnedElective' : 'history.say.unpinnedElective', {
          label,
          slots: joinBold(related),
        });
      return say(pinned ? 'history.say.pinned' : 'history.say.unpinned', {
        subject: bold(related[0] ?? ''),
        slots: joinBold(related.slice(1)),
        label,
      });
    }
    case 'bulk':
      return bulkSentence(entry, say, { label, of, count });
    case 'valueSet':
      return valueSetSentence(entry, say, { label, of, chip, first: bold(related[0] ?? '') });
    default:
      return say('history.say.other', {});
  }
}

function joinBold(labels: readonly string[]): ReactNode {
  return labels.map((text, index) => (
    <Fragment key={index}>
      {index > 0 && ', '}
      {bold(text)}
    </Fragment>
  ));
}

type Say = (key: TextKey, parts: Parts, after?: ReactNode) => ReactNode;

const avoidBulkKeys: Record<string, TextKey> = {
  soft: 'history.say.avoidBulkSoft',
  strong: 'history.say.avoidBulkStrong',
  blocked: 'history.say.avoidBulkBlocked',
};
const avoidKeys: Record<string, TextKey> = {
  soft: 'history.say.avoidSoft',
  strong: 'history.say.avoidStrong',
  blocked: 'history.say.avoidBlocked',
};

function bulkSentence(
  entry: HistoryEntryDto,
  say: Say,
  { label, of, count }: { label: ReactNode; of: string; count: number },
): ReactNode {
  const type = entry.entity.entityType;
  if (entry.field === 'rosterPins') return say('history.say.pinsCleared', { count });
  if (!entry.field && entry.after?.kind === 'level') {
    const level = entry.after.value;
    if (type === 'classGroup')
      return say(level === 'none' ? 'history.say.unblockBulk' : 'history.say.blockBulk', { count, label });
    return say(avoidBulkKeys[level] ?? 'history.say.avoidBulkNone', { count, label });
  }
  if (type === 'timeSlot' && !entry.entity.label)
    return say(entry.field === 'turn' ? 'history.say.bulkTimeSlotsTurn' : 'history.say.bulkTimeSlotsAdded', { count });
  if (type === 'classGroup' && !entry.field) return say('history.say.bulkAssignmentsCopied', { label, count });
  return say('history.say.valueSet', { of, label }, <span className="count-chip mono">{`×${count}`}</span>);
}

function valueSetSentence(
  entry: HistoryEntryDto,
  say: Say,
  { label, of, chip, first }: { label: ReactNode; of: string; chip: ReactNode; first: ReactNode },
): ReactNode {
  const type = entry.entity.entityType;
  const hasRelated = (entry.related ?? []).length > 0;
  if (!entry.field) {
    const level = entry.after?.kind === 'level' ? entry.after.value : 'none';
    if (type === 'classGroup')
      return say(level === 'none' ? 'history.say.unblockSlot' : 'history.say.blockSlot', { slot: first, label });
    return say(avoidKeys[level] ?? 'history.say.avoidNone', { slot: first, label });
  }
  if (entry.field === 'weeklySlots' && hasRelated)
    return say('history.say.weeklySlots', { value: numberOf(entry.after), subject: first, label });
  if (entry.field === 'onCall' && hasRelated) return say('history.say.onCall', { label, turn: first }, chip);
  if (entry.field === 'blockPattern' && hasRelated) return say('history.say.shape', { subject: first, label }, chip);
  if (entry.field === 'allowBreak')
    return say(textOf(entry.after) === 'true' ? 'history.say.allowBreakOn' : 'history.say.allowBreakOff', { label });
  if (entry.after?.kind === 'text' && entry.after.value === '—') return say('history.say.cleared', { of, label });
  return say('history.say.valueSet', { of, label }, entry.before || entry.after ? chip : undefined);
}
