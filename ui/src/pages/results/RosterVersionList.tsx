import type { RosterListEntry } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { hasText } from '../../i18n/translate';
import { formatDuration } from '../../text/formatDuration';
import { EmptyState, TrashIcon } from '../../widgets';

// "2025-03-04T09:05:00Z" in the platform's own date and time order; "—" for
// a missing or unreadable time.
export function solvedAtText(solvedAt: string | null): string {
  if (!solvedAt) return '—';
  const date = new Date(solvedAt);
  if (Number.isNaN(date.getTime())) return '—';
  return date.toLocaleString(undefined, {
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
    hour: '2-digit',
    minute: '2-digit',
  });
}

export function RosterVersionList({
  entries,
  activeVersion,
  onOpen,
  onDelete,
  onOpenOptimizer,
}: {
  entries: readonly RosterListEntry[];
  activeVersion: number | null;
  onOpen(version: number): void;
  onDelete(version: number): void;
  onOpenOptimizer(): void;
}) {
  const { t } = useI18n();
  if (entries.length === 0) {
    return (
      <section className="panel">
        <EmptyState
          icon="calendar"
          title={t('results.emptyTitle')}
          hint={t('results.emptyHint')}
          action={
            <button type="button" onClick={onOpenOptimizer}>
              {t('results.openOptimizer')}
            </button>
          }
        />
      </section>
    );
  }

  return (
    <section className="panel">
      <div className="panel-head">
        <div>
          <h2 className="panel-title">{t('results.listTitle')}</h2>
          <p className="panel-meta">{t('results.listHint')}</p>
        </div>
      </div>
      <ol className="roster-versions">
        {entries.map((entry) => {
          const active = entry.version === activeVersion;
          const statusKey = `rosterStatus.${entry.status}`;
          return (
            <li key={entry.version} className={active ? 'roster-version is-active' : 'roster-version'}>
              <button type="button" className="roster-version-open" onClick={() => onOpen(entry.version)}>
                <span className="roster-version-number mono">#{entry.version}</span>
                {active && (
                  <span className="roster-version-badge" title={t('results.activeTooltip')}>
                    {t('results.activeBadge')}
                  </span>
                )}
                <span className={`roster-status roster-status-${entry.status.toLowerCase()}`}>
                  <span className="roster-status-dot" aria-hidden="true" />
                  {hasText(statusKey) ? t(statusKey) : entry.status}
                </span>
                {entry.sessionsTotal > 0 && (
                  <span className="roster-version-sessions mono" title={t('results.listSessionsTitle')}>
                    {t('results.listSessions', { placed: entry.sessionsPlaced, total: entry.sessionsTotal })}
                  </span>
                )}
                <span className="roster-version-time">{solvedAtText(entry.solvedAt)}</span>
                <span className="roster-version-elapsed mono">{formatDuration(entry.elapsedSecs, 1)}</span>
                {entry.editCount > 0 && (
                  <span className="roster-version-edits">{t('results.listEdited', { count: entry.editCount })}</span>
                )}
                <span className="roster-version-action">{t('results.listOpen')}</span>
              </button>
              <button
                type="button"
                className="icon icon-danger roster-version-delete"
                aria-label={t('results.deleteRosterAria', { version: entry.version })}
                title={t('results.deleteRosterAria', { version: entry.version })}
                onClick={() => onDelete(entry.version)}
              >
                <TrashIcon />
              </button>
            </li>
          );
        })}
      </ol>
    </section>
  );
}
