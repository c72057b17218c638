import { useState, type FormEvent } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SlotKind } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { ALL_DAYS, WEEKDAYS } from '../../school/domain';
import { SearchSelect } from '../../widgets/SearchSelect';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { DEFAULT_ON_CALL, WEEKDAYS_CHOICE, type DayChoice } from './bellRules';

// Adds one slot to a day, or to the five weekdays. Nothing is checked here:
// times, their order and overlaps are the command's to refuse. The form
// keeps its values, so that the next slot only needs new times.
export function AddSlotForm({ total }: { total: number }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [day, setDay] = useState<DayChoice>('Monday');
  const [kind, setKind] = useState<SlotKind>('Class');
  const [start, setStart] = useState('08:00');
  const [end, setEnd] = useState('09:00');
  const [onCall, setOnCall] = useState(String(DEFAULT_ON_CALL.Class));
  const [adding, setAdding] = useState(false);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (adding) return;
    setAdding(true);
    const required = Math.max(0, Number.parseInt(onCall, 10) || 0);
    await run((schoolId) =>
      day === WEEKDAYS_CHOICE
        ? commandClient.addTimeSlotToDays(schoolId, [...WEEKDAYS], start, end, required, kind)
        : commandClient.addTimeSlot(schoolId, day, start, end, required, kind),
    );
    setAdding(false);
  };

  const dayOptions = [
    ...ALL_DAYS.map((id) => ({ id, label: t(`day.${id}`) })),
    { id: WEEKDAYS_CHOICE, label: t('bell.dayWeekdays') },
  ];
  const kindOptions = [
    { id: 'Class', label: t('bell.kindClass') },
    { id: 'Break', label: t('bell.kindBreak') },
  ];

  return (
    <section className="panel">
      <div className="panel-head">
        <h2 className="panel-title">{t('bell.addSlot')}</h2>
        <span className="panel-meta">{t('common.totalCount', { count: total })}</span>
      </div>
      <form className="bell-add-form" onSubmit={(event) => void submit(event)}>
        <SearchSelect
          className="bell-add-day"
          options={dayOptions}
          value={day}
          searchable={false}
          sorted={false}
          onChange={(id) => setDay(id as DayChoice)}
        />
        <SearchSelect
          className="bell-add-kind"
          options={kindOptions}
          value={kind}
          searchable={false}
          sorted={false}
          ariaLabel={t('bell.slotType')}
          title={t('bell.slotType')}
          onChange={(id) => {
            const next = id as SlotKind;
            setKind(next);
            setOnCall(String(DEFAULT_ON_CALL[next]));
          }}
        />
        <input
          type="time"
          className="bell-add-start"
          value={start}
          onChange={(event) => setStart(event.target.value)}
        />
        <input type="time" className="bell-add-end" value={end} onChange={(event) => setEnd(event.target.value)} />
        <input
          type="number"
          className="bell-add-on-call"
          min={0}
          value={onCall}
          aria-label={t('bell.onCallRequired')}
          title={t('bell.onCallRequired')}
          onChange={(event) => {
            // A typed value below 0 becomes 0.
            const typed = Number.parseInt(event.target.value, 10);
            setOnCall(typed < 0 ? '0' : event.target.value);
          }}
        />
        <button type="submit" disabled={adding}>
          {t('bell.addSlot')}
        </button>
      </form>
    </section>
  );
}
