import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import { useI18n } from '../../i18n/I18nProvider';
import { CreateField, CreateModal } from '../../widgets/CreateModal';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { canCreateClass } from './classFigures';

const INITIAL_STUDENTS = '25';

export function NewClassDialog({ open, onClose }: { open: boolean; onClose(): void }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [name, setName] = useState('');
  const [students, setStudents] = useState(INITIAL_STUDENTS);

  const submit = async () => {
    const created = await run((schoolId) =>
      commandClient.addClassGroup(schoolId, name.trim(), Number.parseInt(students, 10)),
    );
    if (!created) return;
    setName('');
    setStudents(INITIAL_STUDENTS);
    onClose();
  };

  return (
    <CreateModal
      open={open}
      title={t('classes.newClass')}
      onClose={onClose}
      onSubmit={() => void submit()}
      canSubmit={canCreateClass(name, students)}
    >
      <CreateField label={t('common.name')}>
        <input
          data-autofocus=""
          value={name}
          placeholder={t('classes.namePlaceholder')}
          onChange={(event) => setName(event.target.value)}
        />
      </CreateField>
      <CreateField label={t('classes.studentsLabel')}>
        <input
          type="number"
          min={1}
          max={100}
          value={students}
          placeholder={t('classes.studentsPlaceholder')}
          onChange={(event) => setStudents(event.target.value)}
        />
      </CreateField>
    </CreateModal>
  );
}
