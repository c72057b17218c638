import { InlineEditor } from './InlineEditor';

export interface EditableTextProps {
  value: string;
  onSave(value: string): Promise<unknown>;
  placeholder?: string;
  className?: string;
}

// Inline text editor. An emptied text or one that differs only by
// surrounding spaces saves nothing.
export function EditableText({ value, onSave, placeholder, className }: EditableTextProps) {
  return (
    <InlineEditor
      text={value}
      parse={(editText) => {
        const trimmed = editText.trim();
        return trimmed === '' || trimmed === value.trim() ? null : trimmed;
      }}
      onSave={onSave}
      placeholder={placeholder}
      className={className}
    />
  );
}
