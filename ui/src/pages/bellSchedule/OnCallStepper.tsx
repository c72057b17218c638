import { useRef, useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { TimeSlotDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { Icon } from '../../shell/icons/Icon';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import { useSchoolCommand } from '../common/useSchoolCommand';

// The on-call teachers a slot requires. Each press sends its own command
// without waiting for the one before; the running count keeps quick presses
// from being lost, and starts again from the school's value whenever that
// changes.
export function OnCallStepper({ slot, tooltipBind }: { slot: TimeSlotDto; tooltipBind: TooltipBind }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const stored = slot.onCallTeachersRequired;
  const [count, setCount] = useState(stored);
  const [seen, setSeen] = useState(stored);
  // Read by presses that come before the next render.
  const running = useRef(stored);
  if (seen !== stored) {
    setSeen(stored);
    setCount(stored);
    running.current = stored;
  }

  const step = (delta: number) => {
    const next = Math.max(0, running.current + delta);
    if (next === running.current) return;
    running.current = next;
    setCount(next);
    void run((schoolId) => commandClient.setTimeSlotOnCallTeachersRequired(schoolId, slot.id, next));
  };

  return (
    <span className="on-call-stepper">
      <button type="button" className="icon size-sm" aria-label={t('bell.fewerOnCall')} disabled={count <= 0} onClick={() => step(-1)}>
        −
      </button>
      <span className="on-call-readout mono" {...tooltipBind(t('bell.onCallRequired'))}>
        <Icon name="shield" size={12} />
        {count}
      </span>
      <button type="button" className="icon size-sm" aria-label={t('bell.moreOnCall')} onClick={() => step(1)}>
        +
      </button>
    </span>
  );
}
