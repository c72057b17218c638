import { useI18n } from '../i18n/I18nProvider';
import { Modal } from '../modal/Modal';
import { UpdateProgress } from './UpdateProgress';
import { useUpdater } from './UpdaterProvider';
import './update.css';

// Offered after a background check found an update; only its buttons close it.
export function UpdatePrompt() {
  const updater = useUpdater();
  const { t } = useI18n();
  const { phase, newVersion, currentVersion, error, notes } = updater;
  const versionWord = newVersion ? `v${newVersion}` : t('update.fallbackWord');
  const title = `Quorvel ${versionWord}`;
  const active = phase === 'downloading' || phase === 'installing';

  let stage;
  if (phase === 'downloading' || phase === 'installing') {
    stage = (
      <>
        <p className="update-eyebrow">
          <span className="update-pulse" aria-hidden="true" />
          {t(phase === 'downloading' ? 'update.downloading' : 'update.installing')}
        </p>
        <h2 className="update-title">{title}</h2>
        {phase === 'installing' && <p className="update-text">{t('update.restartMoment')}</p>}
        <UpdateProgress />
      </>
    );
  } else if (phase === 'error') {
    stage = (
      <>
        <p className="update-eyebrow is-error">
          <span className="update-badge" aria-hidden="true">
            !
          </span>
          {t('update.failed')}
        </p>
        <h2 className="update-title">{t('update.cantInstall')}</h2>
        <p className="update-text">{error ?? t('update.cantInstallBody')}</p>
        <div className="update-actions">
          <button type="button" onClick={() => void updater.installAndRestart()}>
            {t('update.tryAgain')}
          </button>
          <button type="button" className="outline" onClick={updater.dismissPrompt}>
            {t('common.close')}
          </button>
        </div>
      </>
    );
  } else {
    stage = (
      <>
        <p className="update-eyebrow">
          <span className="update-badge" aria-hidden="true">
            ↑
          </span>
          {t('update.available')}
        </p>
        <h2 className="update-title">{title}</h2>
        {currentVersion && (
          <p className="update-current">{t('update.youreOn', { version: currentVersion })}</p>
        )}
        <p className="update-text">{t('update.installNowText')}</p>
        {notes && <div className="update-notes">{notes}</div>}
        <div className="update-actions">
          <button type="button" onClick={() => void updater.installAndRestart()}>
            {t('update.downloadRestartNow')}
          </button>
          <button type="button" className="outline" onClick={() => void updater.installOnQuit()}>
            {t('update.installOnClose')}
          </button>
        </div>
      </>
    );
  }

  return (
    <Modal open={updater.promptOpen} onClose={updater.dismissPrompt} className="update-prompt" preventClose>
      <div className={active ? 'update-prompt-body is-active' : 'update-prompt-body'} key={phase}>
        {stage}
      </div>
    </Modal>
  );
}
