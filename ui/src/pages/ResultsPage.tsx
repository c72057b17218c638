import { useCallback, useEffect, useRef, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { commandClient } from '../commands/commandClient';
import type { SchoolDetail } from '../commands/records';
import { useConfirm } from '../confirm/ConfirmProvider';
import { errorText } from '../errors/errorText';
import { useI18n } from '../i18n/I18nProvider';
import { Modal } from '../modal/Modal';
import { useSchool } from '../school/SchoolProvider';
import { useSchoolLookups } from '../school/useSchoolLookups';
import { useToast } from '../toast/ToastProvider';
import { NoSchoolState, Page } from '../widgets';
import { RosterVersionList } from './results/RosterVersionList';
import { RosterView } from './results/RosterView';
import { useRosterEdit } from './results/useRosterEdit';
import { useRosterExport } from './results/useRosterExport';
import { useRosterVersions, useSchoolAtVersion } from './results/useRosterVersions';
import './results/results.css';

// The stored rosters of the current school, and the open one as a weekly
// grid with manual edits, PDF export and insights. Nothing here is kept
// while the page is not shown.
export default function ResultsPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  if (!current) {
    return (
      <Page title={t('nav.results')}>
        <NoSchoolState />
      </Page>
    );
  }
  return <SchoolResults key={current.id} school={current} />;
}

function SchoolResults({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const { roster, setRoster } = useSchool();
  const toast = useToast();
  const confirm = useConfirm();
  const navigate = useNavigate();
  const location = useLocation();
  const versions = useRosterVersions(school.id);
  const reloadVersions = versions.reload;
  const [view, setView] = useState<'list' | 'grid'>(() =>
    (location.state as { openRoster?: boolean } | null)?.openRoster === true && roster ? 'grid' : 'list',
  );
  const activeVersion = roster?.version ?? null;
  const schoolAtVersion = useSchoolAtVersion(school.id, activeVersion);
  const namesSchool = schoolAtVersion ?? school;
  const lookups = useSchoolLookups(namesSchool);
  const currentLookups = useSchoolLookups(school);
  const edit = useRosterEdit(versions.reload);
  const exporter = useRosterExport(school.id);

  // Answers that arrive after the page went away change nothing.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => void (mounted.current = false);
  }, []);

  const openVersion = useCallback(
    async (version: number) => {
      try {
        const opened = await commandClient.openRosterVersion(school.id, version);
        if (!mounted.current) return;
        if (opened === null) {
          toast.warn(t('history.rosterMissing'));
          void reloadVersions();
          return;
        }
        setRoster(opened);
        setView('grid');
      } catch (error) {
        toast.error(errorText(error));
      }
    },
    [school.id, setRoster, t, toast, reloadVersions],
  );

  const deleteVersion = useCallback(
    async (version: number) => {
      const accepted = await confirm({
        title: t('results.deleteRosterTitle'),
        body: t('results.deleteRosterBody', { version }),
        danger: true,
        confirmLabel: t('results.deleteRoster'),
      });
      if (!accepted) return;
      try {
        await commandClient.deleteRosterVersion(school.id, version);
      } catch (error) {
        toast.error(errorText(error));
        return;
      }
      if (!mounted.current) return;
      if (version === activeVersion) {
        setRoster(null);
        setView('list');
      }
      toast.success(t('results.deleteRosterToast', { version }));
      void reloadVersions();
    },
    [activeVersion, confirm, school.id, setRoster, t, toast, reloadVersions],
  );

  const toOptimizer = () => navigate('/optimizer');

  if (view === 'grid' && roster) {
    return (
      <Page
        title={t('nav.results')}
        description={t('results.desc')}
        actions={
          <>
            <button type="button" className="outline" onClick={() => setView('list')}>
              {t('results.backToList')}
            </button>
            <button
              type="button"
              className="outline"
              disabled={exporter.exporting}
              onClick={() => void exporter.start()}
            >
              {exporter.exporting ? t('results.exporting') : t('results.exportPdfs')}
            </button>
            <button type="button" className="outline" onClick={toOptimizer}>
              {t('results.rerun')}
            </button>
          </>
        }
      >
        <RosterView
          roster={roster}
          school={school}
          lookups={lookups}
          namesSchool={namesSchool}
          currentLookups={currentLookups}
          requestEdit={(command) => void edit.request(command)}
        />
        <Modal open={exporter.overlay} onClose={() => {}} preventClose className="detail-dialog results-export-card">
          <div className="results-export-body" role="status">
            <span className="results-spinner" aria-hidden="true" />
            <div>
              <h2 className="detail-dialog-title">{t('results.exportingTitle')}</h2>
              <p className="muted">{t('results.exportingHint')}</p>
            </div>
          </div>
        </Modal>
      </Page>
    );
  }

  return (
    <Page title={t('nav.results')} description={t('results.listDesc')}>
      {versions.loaded && (
        <RosterVersionList
          entries={versions.entries}
          activeVersion={activeVersion}
          onOpen={(version) => void openVersion(version)}
          onDelete={(version) => void deleteVersion(version)}
          onOpenOptimizer={toOptimizer}
        />
      )}
    </Page>
  );
}
