import type { HistoryEntryDto, RosterResultSummary } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { hasText } from '../../i18n/translate';
import { FeedIcon } from './FeedIcon';
import { formatClock, formatDateTime, formatLongDay, parseEventTime, relativeDay } from './eventTime';
import { feedGroups } from './historyFeed';
import { historySentence } from './historySentence';

export interface FeedActions {
  devDetails: boolean;
  onRestore(version: number): void;
  onOpenRoster(version: number): void;
}

// The page's entries as a feed: day headings, single items and aggregated
// runs of one kind of change.
export function HistoryFeed({ entries, ...actions }: { entries: readonly HistoryEntryDto[] } & FeedActions) {
  const { t } = useI18n();
  const now = new Date();
  return (
    <ol className="feed">
      {feedGroups(entries).map((group) => {
        const first = group.entries[0]!;
        const day = group.heading && relativeDay(group.heading, now);
        return [
          group.heading && (
            <li key={`day-${first.version}`} className="feed-day">
              {day ? t(day === 'today' ? 'history.day.today' : 'history.day.yesterday') : formatLongDay(group.heading)}
            </li>
          ),
          group.entries.length === 1 ? (
            <FeedItem key={first.version} entry={first} {...actions} />
          ) : (
            <AggregatedItem key={first.version} entries={group.entries} {...actions} />
          ),
        ];
      })}
    </ol>
  );
}

function EventClock({ at }: { at: string }) {
  const time = parseEventTime(at);
  if (!time) return <span className="feed-time">{at}</span>;
  return (
    <time className="feed-time" dateTime={time.toISOString()} title={formatDateTime(time)}>
      {formatClock(time)}
    </time>
  );
}

function FeedItem({
  entry,
  compact = false,
  devDetails,
  onRestore,
  onOpenRoster,
}: { entry: HistoryEntryDto; compact?: boolean } & FeedActions) {
  const { t } = useI18n();
  const restored = entry.kind === 'restored';
  const classes = ['feed-item', restored && 'feed-item-restore', compact && 'is-compact'].filter(Boolean).join(' ');
  return (
    <li className={classes} data-version={entry.version}>
      {!compact && <FeedIcon entry={entry} />}
      <div className="feed-body">
        {!compact && restored && <span className="feed-tag">{t('history.restoreTag')}</span>}
        <p className="feed-sentence">
          {historySentence(entry, t)}
          {entry.roster && (
            <>
              {' '}
              <RosterChip summary={entry.roster} onOpen={onOpenRoster} />
            </>
          )}
        </p>
        <p className="feed-meta">
          <span className="mono">#{entry.version}</span>
          <span aria-hidden="true">·</span>
          <EventClock at={entry.at} />
          <button
            type="button"
            className="ghost size-sm feed-restore"
            title={t('history.restoreTooltip', { version: entry.version })}
            onClick={() => onRestore(entry.version)}
          >
            {t('history.restore')}
          </button>
        </p>
        {devDetails && <pre className="feed-detail mono">{JSON.stringify(entry.detail, null, 2)}</pre>}
      </div>
    </li>
  );
}

function AggregatedItem({ entries, ...actions }: { entries: readonly HistoryEntryDto[] } & FeedActions) {
  const { t } = useI18n();
  const newest = entries[0]!;
  const oldest = entries.at(-1)!;
  return (
    <li className="feed-agg" data-version={newest.version}>
      <FeedIcon entry={newest} count={entries.length} />
      <div className="feed-body">
        <details className="feed-agg-details">
          <summary className="feed-sentence">
            {historySentence(newest, t)}
            <span className="feed-chevron" aria-hidden="true">
              ›
            </span>
          </summary>
          <ol className="feed-agg-list">
            {entries.map((entry) => (
              <FeedItem key={entry.version} entry={entry} compact {...actions} />
            ))}
          </ol>
        </details>
        <p className="feed-meta">
          <span className="mono">{`#${oldest.version}–#${newest.version}`}</span>
          <span aria-hidden="true">·</span>
          <EventClock at={newest.at} />
        </p>
      </div>
    </li>
  );
}

function RosterChip({ summary, onOpen }: { summary: RosterResultSummary; onOpen(version: number): void }) {
  const { t } = useI18n();
  const statusKey = `rosterStatus.${summary.status}`;
  return (
    <button
      type="button"
      className={`hist-roster hist-roster-${summary.status.toLowerCase()}`}
      aria-label={t('history.openRoster')}
      title={t('history.openRoster')}
      onClick={() => onOpen(summary.version)}
    >
      <span className="hist-roster-dot" aria-hidden="true" />
      {hasText(statusKey) ? t(statusKey) : summary.status}
      {summary.sessionsTotal > 0 && (
        <span className="mono">{` ${summary.sessionsPlaced}/${summary.sessionsTotal}`}</span>
      )}
    </button>
  );
}
