import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import { useToast } from '../../toast/ToastProvider';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { resetWordTyped } from './assignmentRules';

// Unassigning every teacher at once: enabled only by typing the current
// language's confirmation word.
export function ResetDialog({
  open,
  classCount,
  electiveCount,
  onClose,
}: {
  open: boolean;
  classCount: number;
  electiveCount: number;
  onClose(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const toast = useToast();
  const [typed, setTyped] = useState('');
  const word = t('assignments.clearAllConfirmWord');

  const close = () => {
    setTyped('');
    onClose();
  };

  const reset = async () => {
    if (!resetWordTyped(typed, word)) return;
    if (await run((schoolId) => commandClient.clearClassAssignments(schoolId))) {
      close();
      toast.success(t('assignments.clearAllToast'));
    }
  };

  return (
    <Modal open={open} onClose={close} className="detail-dialog assign-clear-dialog" exitMs={170}>
      <div className="detail-dialog-head">
        <div>
          <div className="eyebrow">{t('assignments.clearAllEyebrow')}</div>
          <h2 className="detail-dialog-title">{t('assignments.clearAllTitle')}</h2>
        </div>
        <button type="button" className="icon detail-dialog-close" aria-label={t('common.close')} onClick={close}>
          ×
        </button>
      </div>
      <div className="detail-dialog-section">
        <p className="assign-clear-body">{t('assignments.clearAllBody')}</p>
        <div className="assign-clear-figures" role="group" aria-label={t('assignments.clearAllImpact')}>
          <div className="assign-clear-figure">
            <span className="mono">{classCount}</span> {t('assignments.clearAllClassAssignments')}
          </div>
          <div className="assign-clear-figure">
            <span className="mono">{electiveCount}</span> {t('assignments.clearAllElectiveBlocks')}
          </div>
        </div>
        <p>{t('assignments.clearAllConfirmIntro', { word })}</p>
        <label className="assign-clear-field">
          <span className="section-label">{t('assignments.clearAllInputLabel')}</span>
          <input
            value={typed}
            placeholder={t('assignments.clearAllInputPlaceholder', { word })}
            autoComplete="off"
            autoCapitalize="characters"
            spellCheck={false}
            onChange={(event) => setTyped(event.target.value)}
          />
        </label>
        <div className="form-actions">
          <button type="button" className="outline" onClick={close}>
            {t('common.cancel')}
          </button>
          <button
            type="button"
            className="danger-solid"
            disabled={!resetWordTyped(typed, word)}
            onClick={() => void reset()}
          >
            {t('assignments.clearAllConfirm')}
          </button>
        </div>
      </div>
    </Modal>
  );
}
