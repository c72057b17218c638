import { InlineEditor } from './InlineEditor';

export interface EditableNumberProps {
  value: number;
  onSave(value: number): Promise<unknown>;
  min?: number;
  className?: string;
}

// Inline integer editor. Text that is not a number, a number below `min` and
// the unchanged value save nothing.
export function EditableNumber({ value, onSave, min = 1, className }: EditableNumberProps) {
  return (
    <InlineEditor
      text={String(value)}
      parse={(editText) => {
        const next = Number.parseInt(editText.trim(), 10);
        return Number.isNaN(next) || next < min || next === value ? null : next;
      }}
      onSave={onSave}
      className={['editable-num', className].filter(Boolean).join(' ')}
    />
  );
}
