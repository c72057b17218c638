import type { HistoryEntryDto } from '../../commands/records';
import { Icon, LineDrawing, type IconName } from '../../shell/icons/Icon';

// The feed's icon of an entry and its tone: what kind of change it was, or,
// for an entry that produced a roster, how that roster turned out.

export type Tone = 'ok' | 'accent' | 'warn' | 'err' | 'ink';
type FeedDrawing = 'plus' | 'minus' | 'link' | 'arrows' | 'restore' | IconName;

const byKind: Record<string, [FeedDrawing, Tone]> = {
  created: ['plus', 'ok'],
  removed: ['minus', 'err'],
  assigned: ['link', 'accent'],
  unassigned: ['link', 'warn'],
  pinned: ['pin', 'accent'],
  unpinned: ['pin', 'warn'],
  bulk: ['layers', 'accent'],
  reordered: ['arrows', 'ink'],
  restored: ['restore', 'warn'],
};

const rosterTones: Record<string, Tone> = { Optimal: 'ok', Feasible: 'accent', Incomplete: 'warn' };

export function feedLook(entry: HistoryEntryDto): [FeedDrawing, Tone] {
  if (entry.roster) return ['grid', rosterTones[entry.roster.status] ?? 'ink'];
  return byKind[entry.kind] ?? ['edit', 'ink'];
}

const ownDrawings = {
  plus: <path d="M8 3.5v9M3.5 8h9" />,
  minus: <path d="M3.5 8h9" />,
  link: (
    <>
      <path d="M6.8 9.2a2.6 2.6 0 0 0 3.7 0l2.1-2.1a2.6 2.6 0 0 0-3.7-3.7l-.8.8" />
      <path d="M9.2 6.8a2.6 2.6 0 0 0-3.7 0L3.4 8.9a2.6 2.6 0 0 0 3.7 3.7l.8-.8" />
    </>
  ),
  arrows: (
    <>
      <path d="M5 2.5v11M2.8 4.7 5 2.5l2.2 2.2" />
      <path d="M11 13.5v-11M8.8 11.3l2.2 2.2 2.2-2.2" />
    </>
  ),
  restore: (
    <>
      <path d="M3 8a5 5 0 1 0 1.5-3.6" />
      <path d="M3 2.5v2.9h2.9" />
    </>
  ),
};

export function FeedIcon({ entry, count }: { entry: HistoryEntryDto; count?: number }) {
  const [drawing, tone] = feedLook(entry);
  return (
    <span className={`feed-icon tone-${tone}`} aria-hidden="true">
      {drawing in ownDrawings ? (
        <LineDrawing size={14} canvas={16} strokeWidth={1.5}>
          {ownDrawings[drawing as keyof typeof ownDrawings]}
        </LineDrawing>
      ) : (
        <Icon name={drawing as IconName} size={14} strokeWidth={1.5} />
      )}
      {count !== undefined && <span className="feed-count mono">{count}</span>}
    </span>
  );
}
