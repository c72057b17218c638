import { useEffect, useRef } from 'react';
import type { SchoolDetail } from '../../../commands/records';
import { useI18n } from '../../../i18n/I18nProvider';
import { Modal } from '../../../modal/Modal';
import { useCursorTooltip } from '../../../widgets/CursorTooltip';
import { OnCallMatrix } from './OnCallMatrix';
import { TurnList } from './TurnList';
import { TurnPainter } from './TurnPainter';

export type TurnsSection = 'top' | 'assign' | 'matrix';

// The turns, the painting of slots into turns and each teacher's on-call
// duties per turn. The brush, the paint and the "No turn" confirmation live
// as long as one opening of the dialog.
export function TurnsDialog({
  open,
  opening,
  section,
  school,
  onClose,
}: {
  open: boolean;
  // A new value for every opening: the dialog's state starts afresh.
  opening: number;
  section: TurnsSection;
  school: SchoolDetail;
  onClose(): void;
}) {
  const { t } = useI18n();
  return (
    <Modal open={open} onClose={onClose} className="detail-dialog turns-dialog" exitMs={170}>
      <div className="detail-dialog-head">
        <div>
          <div className="eyebrow">{t('oncall.turnsEyebrow')}</div>
          <h2 className="detail-dialog-title">{t('oncall.turnsTitle')}</h2>
          <p className="detail-dialog-slot">{t('oncall.turnsSubtitle')}</p>
        </div>
        <button type="button" className="icon detail-dialog-close" aria-label={t('common.closeAria')} onClick={onClose}>
          ×
        </button>
      </div>
      <TurnsBody key={opening} school={school} section={section} />
    </Modal>
  );
}

function TurnsBody({ school, section }: { school: SchoolDetail; section: TurnsSection }) {
  const { t } = useI18n();
  const { bind, tooltip } = useCursorTooltip();
  const noTurnConfirmed = useRef(false);
  const assign = useRef<HTMLElement>(null);
  const matrix = useRef<HTMLElement>(null);

  useEffect(() => {
    const target = section === 'assign' ? assign.current : section === 'matrix' ? matrix.current : null;
    target?.scrollIntoView?.({ behavior: 'smooth', block: 'start' });
  }, [section]);

  const hasTurns = school.turns.length > 0;
  return (
    <div className="turns-body">
      <TurnList school={school} />
      {hasTurns && (
        <section ref={assign} className="turns-section" data-section="turns-assign">
          <h3 className="turns-section-title">{t('oncall.assignTitle')}</h3>
          <p className="faint">{t('oncall.assignHint')}</p>
          <TurnPainter school={school} noTurnConfirmed={noTurnConfirmed} />
        </section>
      )}
      {hasTurns && (
        <section ref={matrix} className="turns-section" data-section="turns-matrix">
          <h3 className="turns-section-title">{t('oncall.matrixTitle')}</h3>
          <OnCallMatrix school={school} tooltipBind={bind} />
        </section>
      )}
      {tooltip}
    </div>
  );
}
