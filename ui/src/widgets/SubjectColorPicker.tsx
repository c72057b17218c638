import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { PopoverLayer, useOutsideDismiss } from './popover';
import { WINDOW_MARGIN } from './popoverPosition';
import { SUBJECT_PALETTE, normalizeColor } from './subjectColors';
import './color.css';

export { nextSubjectColor } from './subjectColors';

export const COLOR_POPOVER_WIDTH = 220;
// The colour popover opens this far under its swatch.
const COLOR_POPOVER_GAP = 6;

export function colorPopoverPosition(
  trigger: { left: number; bottom: number },
  windowWidth: number,
): { top: number; left: number } {
  const left =
    trigger.left + COLOR_POPOVER_WIDTH > windowWidth - WINDOW_MARGIN
      ? windowWidth - COLOR_POPOVER_WIDTH - WINDOW_MARGIN
      : trigger.left;
  return { top: trigger.bottom + COLOR_POPOVER_GAP, left };
}

export interface SubjectColorPickerProps {
  value: string;
  onChange(color: string): void;
  disabled?: boolean;
  ariaLabel?: string;
}

// A swatch that opens the palette and the platform colour chooser. The
// chosen colour is reported once, when the popover closes, and only when it
// differs from the value.
export function SubjectColorPicker({ value, onChange, disabled, ariaLabel }: SubjectColorPickerProps) {
  const { t } = useI18n();
  const trigger = useRef<HTMLButtonElement>(null);
  const popover = useRef<HTMLDivElement>(null);
  const chooser = useRef<HTMLInputElement>(null);
  const [position, setPosition] = useState<{ top: number; left: number } | null>(null);
  const [pending, setPending] = useState<string | null>(null);
  // What close reads: the pending colour as last set, not as last rendered.
  const pendingNow = useRef<string | null>(null);
  const open = position !== null;

  const choose = (text: string) => {
    const color = normalizeColor(text);
    if (color === null) return;
    pendingNow.current = color;
    setPending(color);
  };

  const close = () => {
    if (pendingNow.current === null && !open) return;
    const chosen = pendingNow.current;
    pendingNow.current = null;
    setPending(null);
    setPosition(null);
    if (chosen !== null && chosen !== normalizeColor(value)) onChange(chosen);
  };

  const toggle = () => {
    if (open) {
      close();
      return;
    }
    const rect = trigger.current!.getBoundingClientRect();
    setPosition(colorPopoverPosition(rect, window.innerWidth));
  };

  useOutsideDismiss(open, popover, [trigger], close);

  // Escape closes the popover (and not a dialog around it) wherever the
  // focus is. Confirming the platform chooser closes it too; React reports
  // only the chooser's moves, so its change event is listened to here.
  const latestClose = useRef(close);
  latestClose.current = close;
  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      latestClose.current();
    };
    const field = chooser.current;
    const onConfirm = () => {
      if (field) choose(field.value);
      latestClose.current();
    };
    document.addEventListener('keydown', onKey, true);
    field?.addEventListener('change', onConfirm);
    return () => {
      document.removeEventListener('keydown', onKey, true);
      field?.removeEventListener('change', onConfirm);
    };
  }, [open]);

  const shown = pending ?? value;
  const marked = shown.trim().toLowerCase();
  return (
    <>
      <button
        ref={trigger}
        type="button"
        className="color-swatch-button"
        disabled={disabled}
        aria-label={ariaLabel ?? t('color.change')}
        aria-haspopup="dialog"
        aria-expanded={open}
        title={shown}
        onClick={toggle}
      >
        <span className="color-swatch" style={{ background: shown }} />
      </button>
      {position && (
        <PopoverLayer anchor={trigger.current} onDismiss={close}>
          <div
            ref={popover}
            className="color-popover"
            style={{ ...position, width: COLOR_POPOVER_WIDTH } as CSSProperties}
          >
            <div className="color-palette">
              {SUBJECT_PALETTE.map((color) => (
                <button
                  key={color}
                  type="button"
                  className={color === marked ? 'color-choice is-selected' : 'color-choice'}
                  style={{ background: color }}
                  aria-label={color}
                  aria-pressed={color === marked}
                  title={color}
                  onClick={() => {
                    choose(color);
                    close();
                  }}
                />
              ))}
            </div>
            <button type="button" className="outline size-sm color-custom" onClick={() => chooser.current?.click()}>
              {t('color.custom')}
            </button>
            <input
              ref={chooser}
              type="color"
              className="color-chooser"
              tabIndex={-1}
              aria-hidden="true"
              value={normalizeColor(shown) ?? '#000000'}
              onChange={(event) => choose(event.target.value)}
            />
          </div>
        </PopoverLayer>
      )}
    </>
  );
}
