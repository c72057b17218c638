import { useId, useState } from 'react';
import type { SchoolDetail, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import {
  CreateField,
  CreateFieldGroup,
  CreateModal,
  SearchSelect,
  SubjectColorPicker,
  nextSubjectColor,
  type SelectOption,
} from '../../widgets';
import { isValidSubjectCode } from './subjectGroups';

export interface NewSubject {
  name: string;
  code: string | null;
  color: string;
  departmentId: Uuid | null;
}

// The dialog that creates a subject. Its colour starts, at each opening, at
// the first colour no subject uses yet. It closes only when the creation
// succeeded; otherwise it keeps what was typed.
export function SubjectCreateDialog({
  open,
  school,
  departmentOptions,
  onClose,
  onCreate,
}: {
  open: boolean;
  school: SchoolDetail;
  departmentOptions: SelectOption[];
  onClose(): void;
  onCreate(subject: NewSubject): Promise<boolean>;
}) {
  const { t } = useI18n();
  const codeMessageId = useId();
  const usedColors = school.subjects.map((subject) => subject.color);
  const [name, setName] = useState('');
  const [code, setCode] = useState('');
  const [color, setColor] = useState(() => nextSubjectColor(usedColors));
  const [departmentId, setDepartmentId] = useState('');
  const [busy, setBusy] = useState(false);
  const [wasOpen, setWasOpen] = useState(open);
  if (open !== wasOpen) {
    setWasOpen(open);
    if (open) setColor(nextSubjectColor(usedColors));
  }

  const codeValid = isValidSubjectCode(code);
  const canSubmit = !busy && name.trim() !== '' && codeValid;

  const submit = async () => {
    setBusy(true);
    const created = await onCreate({
      name: name.trim(),
      code: code.trim() === '' ? null : code.trim(),
      color,
      departmentId: departmentId === '' ? null : departmentId,
    });
    setBusy(false);
    if (!created) return;
    setName('');
    setCode('');
    setDepartmentId('');
    setColor(nextSubjectColor([...usedColors, color]));
    onClose();
  };

  return (
    <CreateModal
      open={open}
      title={t('subjects.newSubject')}
      onClose={onClose}
      onSubmit={() => void submit()}
      canSubmit={canSubmit}
    >
      <CreateField label={t('common.name')}>
        <input
          data-autofocus
          value={name}
          placeholder={t('common.egMathematics')}
          onChange={(event) => setName(event.target.value)}
        />
      </CreateField>
      <CreateField label={t('subjects.codeLabel')}>
        <input
          className={codeValid ? undefined : 'is-invalid'}
          value={code}
          placeholder={t('subjects.codeLabel')}
          aria-invalid={!codeValid}
          aria-describedby={codeValid ? undefined : codeMessageId}
          onChange={(event) => setCode(event.target.value)}
        />
        {!codeValid && (
          <span id={codeMessageId} className="create-field-error">
            {t('domainError.InvalidSubjectCode')}
          </span>
        )}
      </CreateField>
      <CreateFieldGroup label={t('common.color')}>
        <SubjectColorPicker value={color} onChange={setColor} />
      </CreateFieldGroup>
      {departmentOptions.length > 0 && (
        <CreateFieldGroup label={t('common.department')}>
          <SearchSelect
            options={departmentOptions}
            value={departmentId}
            emptyOptionLabel={t('common.none')}
            placeholder={t('common.none')}
            ariaLabel={t('common.department')}
            onChange={setDepartmentId}
          />
        </CreateFieldGroup>
      )}
    </CreateModal>
  );
}
