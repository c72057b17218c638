import { useState, type KeyboardEvent } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import './editors.css';

export interface StepperProps {
  value: number;
  // Called once per change; the page sends one command per call.
  onChange(value: number): void;
  min?: number;
  max?: number;
  ariaLabel: string;
}

export function clampStep(value: number, min: number, max: number | undefined): number {
  return Math.max(min, max === undefined ? value : Math.min(max, value));
}

// "−", a digits-only field and "+". The field is read when it loses the
// focus (or on Enter); while it has the focus, outside changes of the value
// leave what the user is typing alone.
export function Stepper({ value, onChange, min = 0, max, ariaLabel }: StepperProps) {
  const { t } = useI18n();
  const [text, setText] = useState(String(value));
  const [focused, setFocused] = useState(false);
  // The field follows each new value, except while the user is typing in it.
  const [shownValue, setShownValue] = useState(value);
  if (value !== shownValue) {
    setShownValue(value);
    if (!focused) setText(String(value));
  }

  const report = (next: number) => {
    const clamped = clampStep(next, min, max);
    setText(String(clamped));
    if (clamped !== value) onChange(clamped);
  };

  const readField = () => {
    const typed = Number.parseInt(text, 10);
    if (Number.isNaN(typed)) setText(String(value));
    else report(typed);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      report(value + (event.key === 'ArrowUp' ? 1 : -1));
    } else if (event.key === 'Enter') {
      event.preventDefault();
      event.currentTarget.blur();
    }
  };

  return (
    <span className="stepper">
      <button
        type="button"
        className="stepper-button"
        aria-label={t('common.decrease')}
        disabled={value <= min}
        onClick={() => report(value - 1)}
      >
        −
      </button>
      <input
        className="stepper-field mono"
        inputMode="numeric"
        value={text}
        aria-label={ariaLabel}
        onFocus={() => setFocused(true)}
        onBlur={() => {
          setFocused(false);
          readField();
        }}
        onChange={(event) => setText(event.target.value.replace(/[^0-9]/g, ''))}
        onKeyDown={onKeyDown}
      />
      <button
        type="button"
        className="stepper-button"
        aria-label={t('common.increase')}
        disabled={max !== undefined && value >= max}
        onClick={() => report(value + 1)}
      >
        +
      </button>
    </span>
  );
}
