import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { errorText } from '../errors/errorText';
import { useI18n } from '../i18n/I18nProvider';
import './editors.css';

export interface InlineEditorProps<T> {
  // The text the editor starts from.
  text: string;
  // The value to save for an edit text, or null to go back to display
  // without saving anything.
  parse(editText: string): T | null;
  onSave(value: T): Promise<unknown>;
  // What the display shows for an empty text.
  placeholder?: string;
  className?: string;
}

// The frame of the inline editors: a display span that turns into a field.
// Enter or leaving the field commits, Escape cancels. A failed save keeps
// the field open, marked invalid, with the failure as its tooltip, until
// the user types again.
export function InlineEditor<T>({ text, parse, onSave, placeholder, className }: InlineEditorProps<T>) {
  const { t } = useI18n();
  const [editing, setEditing] = useState(false);
  const [editText, setEditText] = useState(text);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const input = useRef<HTMLInputElement>(null);
  // Read by commit, which a blur can call after Enter has already saved:
  // only one of them may save.
  const phase = useRef<'display' | 'editing' | 'saving'>('display');

  if (!editing && editText !== text) setEditText(text);

  useEffect(() => {
    if (editing) input.current?.select();
  }, [editing]);

  const startEditing = () => {
    phase.current = 'editing';
    setEditing(true);
  };

  const toDisplay = () => {
    phase.current = 'display';
    setEditing(false);
    setEditText(text);
    setError(null);
  };

  const commit = async () => {
    if (phase.current !== 'editing' || error !== null) return;
    const next = parse(editText);
    if (next === null) {
      toDisplay();
      return;
    }
    phase.current = 'saving';
    setSaving(true);
    try {
      await onSave(next);
      phase.current = 'display';
      setEditing(false);
    } catch (failure) {
      phase.current = 'editing';
      setError(errorText(failure));
      // The field is enabled again once the save has ended.
      setTimeout(() => input.current?.focus());
    } finally {
      setSaving(false);
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      void commit();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      toDisplay();
    }
  };

  if (!editing) {
    const empty = text === '';
    // A value cut by its column shows whole in the tooltip, above the hint.
    return (
      <span
        role="button"
        tabIndex={0}
        title={t('editable.clickToEdit')}
        className={['editable', empty ? 'is-empty' : null, className].filter(Boolean).join(' ')}
        onClick={startEditing}
        onKeyDown={(event) => {
          if (event.key === 'Enter' || event.key === ' ') {
            event.preventDefault();
            startEditing();
          }
        }}
      >
        {empty ? (placeholder ?? t('editable.empty')) : text}
      </span>
    );
  }
  return (
    <input
      ref={input}
      autoFocus
      className={['editable-input', error !== null ? 'is-invalid' : null, className].filter(Boolean).join(' ')}
      value={editText}
      disabled={saving}
      aria-invalid={error !== null || undefined}
      title={error ?? undefined}
      onChange={(event) => {
        setEditText(event.target.value);
        setError(null);
      }}
      onKeyDown={onKeyDown}
      onBlur={() => void commit()}
    />
  );
}
