import { useId, useState, type FormEvent, type RefObject } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { TeacherDto } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import { TEACHER_ID_MAX } from '../../school/domain';
import { useSchoolCommand } from '../common/useSchoolCommand';

// What is wrong with a typed ID card before it is sent; its length counts
// characters, not UTF-16 units, and letter case makes IDs different.
export function idCardProblem(idCard: string, teachers: readonly TeacherDto[]): TextKey | null {
  const trimmed = idCard.trim();
  if (trimmed === '') return null;
  if ([...trimmed].length > TEACHER_ID_MAX) return 'domainError.InvalidTeacherIdCard';
  if (teachers.some((teacher) => teacher.idCard === trimmed)) return 'domainError.DuplicatedTeacherIdCard';
  return null;
}

export function TeacherAddForm({
  teachers,
  nameRef,
}: {
  teachers: readonly TeacherDto[];
  nameRef: RefObject<HTMLInputElement | null>;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const messageId = useId();
  const [fullName, setFullName] = useState('');
  const [idCard, setIdCard] = useState('');
  const problem = idCardProblem(idCard, teachers);
  const canAdd = fullName.trim() !== '' && idCard.trim() !== '' && problem === null;

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!canAdd) return;
    if (await run((schoolId) => commandClient.addTeacher(schoolId, idCard.trim(), fullName.trim()))) {
      setFullName('');
      setIdCard('');
    }
  };

  return (
    <>
      <form className="setup-add-form" onSubmit={submit}>
        <input
          ref={nameRef}
          value={fullName}
          placeholder={t('teachers.fullName')}
          aria-label={t('teachers.fullName')}
          onChange={(event) => setFullName(event.target.value)}
        />
        <input
          className={problem ? 'mono is-invalid' : 'mono'}
          value={idCard}
          placeholder={t('teachers.idCard')}
          aria-label={t('teachers.idCard')}
          aria-invalid={problem !== null}
          aria-describedby={problem ? messageId : undefined}
          onChange={(event) => setIdCard(event.target.value)}
        />
        <button type="submit" disabled={!canAdd}>
          {t('common.add')}
        </button>
      </form>
      {problem && (
        <p id={messageId} className="setup-add-message">
          {t(problem)}
        </p>
      )}
    </>
  );
}
