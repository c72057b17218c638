import type { TextKey } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import { UpdateProgress } from '../../updater/UpdateProgress';
import { useUpdater, type UpdatePhase } from '../../updater/UpdaterProvider';

// The status line of each phase; "checking" and "error" have none.
const statusKeys: Partial<Record<UpdatePhase, { key: TextKey; className?: string }>> = {
  uptodate: { key: 'update.uptodate' },
  available: { key: 'update.availableStatus', className: 'is-available' },
  downloading: { key: 'update.downloadingStatus' },
  installing: { key: 'update.installingStatus' },
  ready: { key: 'update.readyStatus', className: 'is-ready' },
  staged: { key: 'update.stagedStatus', className: 'is-ready' },
};

export function UpdateCard() {
  const { t } = useI18n();
  const updater = useUpdater();
  const { phase, supported } = updater;
  const busy = phase === 'downloading' || phase === 'installing';

  let status = null;
  const known = statusKeys[phase];
  if (known) {
    status = (
      <p className={['update-status', known.className].filter(Boolean).join(' ')}>
        {t(known.key, { version: updater.newVersion ?? '', path: updater.stagedPackage ?? '' })}
      </p>
    );
  } else if (phase !== 'checking' && phase !== 'error' && !supported) {
    status = <p className="update-status">{t('update.managedExternally')}</p>;
  }

  let actions = null;
  if (supported && !busy) {
    if (phase === 'available') {
      actions = (
        <>
          <button type="button" onClick={() => void updater.installAndRestart()}>
            {t('update.downloadRestart')}
          </button>
          <button type="button" className="outline" onClick={() => void updater.installOnQuit()}>
            {t('update.installOnExit')}
          </button>
        </>
      );
    } else if (phase === 'ready') {
      actions = (
        <button type="button" onClick={() => void updater.installAndRestart()}>
          {t('update.restartNow')}
        </button>
      );
    } else {
      const checking = phase === 'checking';
      actions = (
        <button
          type="button"
          className="outline"
          disabled={checking}
          onClick={() => void updater.check({ background: false })}
        >
          {t(checking ? 'update.checking' : 'update.check')}
        </button>
      );
    }
  }

  return (
    <section className="panel settings-panel update-card" data-update-phase={phase}>
      <header className="panel-head">
        <h2 className="panel-title">{t('update.title')}</h2>
        <span className="panel-meta">{t('update.subtitle')}</span>
      </header>
      <div className="update-card-body">
        <p className="update-version">
          <span>{t('update.currentVersion')}</span>
          <span className="mono">{updater.currentVersion ? `v${updater.currentVersion}` : '—'}</span>
        </p>
        {status}
        {busy && <UpdateProgress />}
        {actions && <div className="update-card-actions">{actions}</div>}
      </div>
    </section>
  );
}
