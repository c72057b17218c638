import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail, TimeSlotDto } from '../../commands/records';
import { useConfirmRemove } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { timeSlotDeleteImpact } from '../../school/deleteImpact';
import { useToast } from '../../toast/ToastProvider';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { hhmm } from '../slotGrid/time';
import { slotDuration } from './bellRules';
import { OnCallStepper } from './OnCallStepper';

export function SlotCard({
  slot,
  school,
  tooltipBind,
}: {
  slot: TimeSlotDto;
  school: SchoolDetail;
  tooltipBind: TooltipBind;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const toast = useToast();
  const confirmRemove = useConfirmRemove();
  const times = `${hhmm(slot.startTime)}–${hhmm(slot.endTime)}`;
  const duration = slotDuration(slot.startTime, slot.endTime);

  const remove = async () => {
    if (!(await confirmRemove({ name: times, details: timeSlotDeleteImpact(school, slot.id, t) }))) return;
    if (await run((schoolId) => commandClient.removeTimeSlot(schoolId, slot.id))) {
      toast.success(t('bell.slotRemovedToast'));
    }
  };

  return (
    <div className={slot.kind === 'Break' ? 'slot-card is-break' : 'slot-card is-class'} data-slot-id={slot.id}>
      <div className="slot-card-main">
        <span className="slot-card-kind">{t(slot.kind === 'Break' ? 'bell.kindBreak' : 'bell.kindClass')}</span>
        <span className="slot-card-time mono">
          {times}
          {duration && <span className="faint"> · {duration}</span>}
        </span>
      </div>
      <OnCallStepper slot={slot} tooltipBind={tooltipBind} />
      <button type="button" className="icon slot-card-remove" aria-label={t('bell.removeSlot')} title={t('bell.removeSlot')} onClick={() => void remove()}>
        ×
      </button>
    </div>
  );
}
