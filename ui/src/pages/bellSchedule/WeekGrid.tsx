import { useCallback, useState, type MouseEvent } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { DayOfWeek, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { Icon } from '../../shell/icons/Icon';
import { useCursorTooltip } from '../../widgets/CursorTooltip';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { copyMenuPosition, copyTargets, weekColumns } from './bellRules';
import { CopyDayMenu, type CopyMenuState } from './CopyDayMenu';
import { SlotCard } from './SlotCard';

// The week's slots, one column per day, each a card.
export function WeekGrid({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const { bind, tooltip } = useCursorTooltip();
  const [menu, setMenu] = useState<CopyMenuState | null>(null);
  const closeMenu = useCallback(() => setMenu(null), []);
  const columns = weekColumns(school.bellSchedule);

  const toggleMenu = (day: DayOfWeek, event: MouseEvent<HTMLButtonElement>) => {
    if (menu?.day === day) {
      setMenu(null);
      return;
    }
    const button = event.currentTarget;
    const rect = button.getBoundingClientRect();
    setMenu({ day, button, ...copyMenuPosition(rect, window.innerWidth) });
  };

  return (
    <div className="week-grid" style={{ gridTemplateColumns: `repeat(${columns.length}, minmax(0, 1fr))` }}>
      {columns.map(({ day, slots }) => {
        const periods = slots.filter((slot) => slot.kind === 'Class').length;
        const canCopy = slots.length > 0 && columns.length > 1;
        return (
          <div key={day} className="week-column" data-day={day}>
            <div className="week-column-head">
              <div>
                <div className="week-column-day">{t(`day.${day}`)}</div>
                <div className="faint">
                  {periods === 1 ? t('bell.periodCountOne') : t('bell.periodCountMany', { count: periods })}
                </div>
              </div>
              {canCopy && (
                <button
                  type="button"
                  className="icon copy-day-button"
                  aria-label={t('bell.copyDay')}
                  aria-expanded={menu?.day === day}
                  {...bind(t('bell.copyDay'))}
                  onClick={(event) => toggleMenu(day, event)}
                >
                  <Icon name="copy" size={14} />
                </button>
              )}
            </div>
            <div className="week-column-body">
              {slots.length === 0 ? (
                <span className="faint week-column-none">—</span>
              ) : (
                slots.map((slot) => <SlotCard key={slot.id} slot={slot} school={school} tooltipBind={bind} />)
              )}
            </div>
          </div>
        );
      })}
      {menu && (
        <CopyDayMenu
          menu={menu}
          targets={copyTargets(columns, menu.day)}
          onClose={closeMenu}
          onCopy={(toDays) => void run((schoolId) => commandClient.copyDayTimeSlots(schoolId, menu.day, toDays))}
        />
      )}
      {tooltip}
    </div>
  );
}
