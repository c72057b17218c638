import { useI18n } from '../../i18n/I18nProvider';
import { loadPercent } from './assignmentRules';

// A class group's weekly slots against the class slots of the week.
export function LoadMeter({ total, capacity }: { total: number; capacity: number }) {
  const { t } = useI18n();
  const over = total > capacity;
  return (
    <span className={over ? 'load-meter is-over' : 'load-meter'} title={t('assignments.loadTooltip')}>
      <span className="load-meter-bar" aria-hidden="true">
        <span className="load-meter-fill" style={{ width: `${loadPercent(total, capacity)}%` }} />
      </span>
      <span className="mono">{t('assignments.loadOfCapacity', { count: total, capacity })}</span>
    </span>
  );
}
