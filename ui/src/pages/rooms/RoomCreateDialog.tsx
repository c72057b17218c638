import { useRef, useState } from 'react';
import type { Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { CreateField, CreateFieldGroup, CreateModal, Switch, TagSelect, type SelectOption } from '../../widgets';

export const INITIAL_CAPACITY = '30';

// "Create another" is remembered for the whole run of the interface, by
// every mount of the page, but not stored.
let createAnotherChoice = false;

export interface NewRoom {
  name: string;
  capacity: number;
  subjectIds: Uuid[];
}

// A capacity is a whole number above 0, read as it is typed.
export function parseCapacity(text: string): number | null {
  const capacity = Number.parseInt(text, 10);
  return Number.isNaN(capacity) || capacity <= 0 ? null : capacity;
}

// The dialog that adds rooms. With "Create another" on it stays open after
// each room, keeping capacity and specialisation for the next one.
export function RoomCreateDialog({
  open,
  subjectOptions,
  onClose,
  onCreate,
}: {
  open: boolean;
  subjectOptions: SelectOption[];
  onClose(): void;
  onCreate(room: NewRoom): Promise<boolean>;
}) {
  const { t } = useI18n();
  const nameField = useRef<HTMLInputElement>(null);
  const [name, setName] = useState('');
  const [capacityText, setCapacityText] = useState(INITIAL_CAPACITY);
  const [subjectIds, setSubjectIds] = useState<Uuid[]>([]);
  const [createAnother, setCreateAnother] = useState(createAnotherChoice);
  const [busy, setBusy] = useState(false);

  const capacity = parseCapacity(capacityText);
  const canSubmit = !busy && name.trim() !== '' && capacity !== null;

  const submit = async () => {
    if (capacity === null) return;
    setBusy(true);
    const created = await onCreate({ name: name.trim(), capacity, subjectIds });
    setBusy(false);
    if (!created) return;
    setName('');
    if (createAnother) {
      nameField.current?.focus();
      return;
    }
    setCapacityText(INITIAL_CAPACITY);
    setSubjectIds([]);
    onClose();
  };

  return (
    <CreateModal
      open={open}
      title={t('rooms.newRoom')}
      onClose={onClose}
      onSubmit={() => void submit()}
      canSubmit={canSubmit}
    >
      <CreateField label={t('common.name')}>
        <input
          ref={nameField}
          data-autofocus
          value={name}
          placeholder={t('rooms.namePlaceholder')}
          onChange={(event) => setName(event.target.value)}
        />
      </CreateField>
      <CreateField label={t('rooms.capacity')}>
        <input
          type="number"
          min={1}
          value={capacityText}
          placeholder={t('rooms.capacityPlaceholder')}
          onChange={(event) => setCapacityText(event.target.value)}
        />
      </CreateField>
      {subjectOptions.length > 0 && (
        <CreateFieldGroup label={t('rooms.specialisedFor')}>
          <TagSelect
            options={subjectOptions}
            selectedIds={subjectIds}
            addLabel={t('rooms.addSubject')}
            searchPlaceholder={t('rooms.searchSubjects')}
            emptyLabel={t('rooms.generalPurpose')}
            onAdd={(id) => setSubjectIds((ids) => [...ids, id])}
            onRemove={(id) => setSubjectIds((ids) => ids.filter((other) => other !== id))}
          />
        </CreateFieldGroup>
      )}
      <div className="switch-field">
        <Switch
          checked={createAnother}
          ariaLabel={t('rooms.createAnother')}
          onChange={(checked) => {
            createAnotherChoice = checked;
            setCreateAnother(checked);
          }}
        />
        <span className="switch-field-title">{t('rooms.createAnother')}</span>
      </div>
    </CreateModal>
  );
}
