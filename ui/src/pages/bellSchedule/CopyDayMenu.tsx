import { useEffect, useRef } from 'react';
import { createPortal } from 'react-dom';
import type { DayOfWeek } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useOutsideDismiss } from '../../widgets/popover';
import { COPY_MENU_WIDTH } from './bellRules';

export interface CopyMenuState {
  day: DayOfWeek;
  left: number;
  top: number;
  button: HTMLElement;
}

// Where a day's slots go: one other day, or all of them. Copying replaces
// the target day's slots, without a confirmation.
export function CopyDayMenu({
  menu,
  targets,
  onCopy,
  onClose,
}: {
  menu: CopyMenuState;
  targets: readonly DayOfWeek[];
  onCopy(toDays: DayOfWeek[]): void;
  onClose(): void;
}) {
  const { t } = useI18n();
  const element = useRef<HTMLDivElement>(null);
  const trigger = useRef<HTMLElement | null>(menu.button);
  trigger.current = menu.button;
  useOutsideDismiss(true, element, [trigger], onClose);

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') onClose();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, [onClose]);

  const choose = (toDays: DayOfWeek[]) => {
    onClose();
    onCopy(toDays);
  };

  return createPortal(
    <div
      ref={element}
      className="copy-day-menu"
      role="menu"
      style={{ left: menu.left, top: menu.top, width: COPY_MENU_WIDTH }}
    >
      <div className="copy-day-header eyebrow">{t('bell.copyHeader', { day: t(`day.${menu.day}`) })}</div>
      {targets.map((day) => (
        <button key={day} type="button" role="menuitem" className="copy-day-item" onClick={() => choose([day])}>
          {t(`day.${day}`)}
        </button>
      ))}
      {targets.length >= 2 && (
        <button type="button" role="menuitem" className="copy-day-item is-all" onClick={() => choose([...targets])}>
          {t('bell.copyAllDays')}
        </button>
      )}
      <p className="copy-day-note faint">{t('bell.copyReplaces')}</p>
    </div>,
    document.body,
  );
}
