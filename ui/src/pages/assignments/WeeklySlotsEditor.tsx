import { useI18n } from '../../i18n/I18nProvider';
import { EditableText } from '../../widgets/EditableText';
import { parseWeeklySlots } from './assignmentRules';

// The weekly slots of a requirement or a block, edited in place. A count
// below 1 keeps the editor open with the reason; `onSave` settles once the
// change is sent or given up, after which the editor shows the stored
// value, whatever the command answered.
export function WeeklySlotsEditor({ value, onSave }: { value: number; onSave(slots: number): Promise<unknown> }) {
  const { t } = useI18n();
  return (
    <EditableText
      className="editable-num"
      value={String(value)}
      onSave={async (text) => {
        const slots = parseWeeklySlots(text);
        if (slots === null) throw new Error(t('assignments.slotsMin'));
        await onSave(slots);
      }}
    />
  );
}
