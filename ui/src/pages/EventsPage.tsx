import { useCallback, useEffect, useRef, useState } from 'react';
import { useNavigate } from 'react-router';
import { commandClient } from '../commands/commandClient';
import type { HistoryEntryDto, Uuid } from '../commands/records';
import { useConfirm } from '../confirm/ConfirmProvider';
import { errorText } from '../errors/errorText';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school';
import { useToast } from '../toast/ToastProvider';
import { EmptyState, NoSchoolState, Page } from '../widgets';
import { HistoryFeed } from './events/HistoryFeed';
import { PAGE_SIZE, splitPage } from './events/historyFeed';
import './events/events.css';

export default function EventsPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  if (!current)
    return (
      <Page title={t('events.title')} description={t('events.description')}>
        <NoSchoolState />
      </Page>
    );
  // Another school starts the history afresh.
  return <SchoolHistory key={current.id} schoolId={current.id} />;
}

function SchoolHistory({ schoolId }: { schoolId: Uuid }) {
  const { t } = useI18n();
  const { mutateSchool, setRoster } = useSchool();
  const toast = useToast();
  const confirm = useConfirm();
  const navigate = useNavigate();

  const [page, setPage] = useState(0);
  // The cursor of each page known so far; the first page has none.
  const [cursors, setCursors] = useState<(number | null)[]>([null]);
  const [entries, setEntries] = useState<HistoryEntryDto[]>([]);
  const [hasOlder, setHasOlder] = useState(false);
  const [loading, setLoading] = useState(true);
  const [error, setError] = useState<string | null>(null);
  const [devDetails, setDevDetails] = useState(false);
  // Only the answer to the latest request is shown.
  const latest = useRef(0);

  const load = useCallback(
    async (index: number, cursor: number | null) => {
      const request = ++latest.current;
      setLoading(true);
      try {
        const received = await commandClient.describeSchoolHistory(schoolId, cursor, PAGE_SIZE + 1);
        if (request !== latest.current) return;
        const shown = splitPage(received);
        setEntries(shown.entries);
        setHasOlder(shown.olderCursor !== null);
        setPage(index);
        setCursors((known) => {
          const next = known.slice(0, index + 1);
          next[index] = cursor;
          if (shown.olderCursor !== null) next[index + 1] = shown.olderCursor;
          return next;
        });
        setError(null);
      } catch (failure) {
        if (request === latest.current) setError(errorText(failure));
      } finally {
        if (request === latest.current) setLoading(false);
      }
    },
    [schoolId],
  );

  const reload = useCallback(() => {
    setCursors([null]);
    void load(0, null);
  }, [load]);
  useEffect(reload, [reload]);

  const restore = async (version: number) => {
    const agreed = await confirm({
      title: t('history.restoreTitle'),
      body: t('history.restoreConfirm', { version }),
      details: [t('history.restoreDetail')],
      confirmLabel: t('history.restore'),
    });
    if (!agreed) return;
    if (await mutateSchool(() => commandClient.revertSchoolTo(schoolId, version))) {
      toast.success(t('history.restoredToast', { version }));
      reload();
    }
  };

  const openRoster = async (version: number) => {
    try {
      const roster = await commandClient.openRosterVersion(schoolId, version);
      if (!roster) {
        toast.warn(t('history.rosterMissing'));
        return;
      }
      setRoster(roster);
      toast.success(t('history.rosterOpenedToast', { version }));
      void navigate('/results', { state: { openRoster: true } });
    } catch (failure) {
      toast.error(errorText(failure));
    }
  };

  const actions = (
    <>
      <label className="history-dev-toggle">
        <input type="checkbox" checked={devDetails} onChange={(event) => setDevDetails(event.target.checked)} />
        {t('history.devDetails')}
      </label>
      <button type="button" className="outline" disabled={loading} onClick={reload}>
        {loading ? t('events.loading') : t('events.reload')}
      </button>
    </>
  );

  return (
    <Page title={t('events.title')} description={t('events.description')} actions={actions}>
      {error && <pre className="events-error mono">{error}</pre>}
      {entries.length === 0 && !loading ? (
        <EmptyState icon="history" title={t('events.empty')} />
      ) : (
        <section className="panel events-panel">
          <HistoryFeed entries={entries} devDetails={devDetails} onRestore={restore} onOpenRoster={openRoster} />
          <nav className="events-pager">
            <button
              type="button"
              className="outline size-sm"
              disabled={page === 0 || loading}
              onClick={() => void load(page - 1, cursors[page - 1] ?? null)}
            >
              {t('events.prev')}
            </button>
            <span className="events-page">{t('events.page', { page: page + 1 })}</span>
            <button
              type="button"
              className="outline size-sm"
              disabled={!hasOlder || loading}
              onClick={() => void load(page + 1, cursors[page + 1] ?? null)}
            >
              {t('events.next')}
            </button>
          </nav>
        </section>
      )}
    </Page>
  );
}
