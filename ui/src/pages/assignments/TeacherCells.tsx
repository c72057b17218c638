import type { Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import type { SelectOption } from '../../widgets/OptionPopover';
import { SearchSelect } from '../../widgets/SearchSelect';

// The teacher and co-teacher cells of a requirement or of a block's
// subject. The co-teacher is never the teacher, and waits for one. A choice
// of the none option reports the empty text.
export function TeacherCells({
  teacherId,
  coTeacherId,
  teacherOptions,
  onTeacher,
  onCoTeacher,
}: {
  teacherId: Uuid | null;
  coTeacherId: Uuid | null;
  teacherOptions: readonly SelectOption[];
  onTeacher(choice: Uuid | ''): void;
  onCoTeacher(choice: Uuid | ''): void;
}) {
  const { t } = useI18n();
  return (
    <>
      <td>
        <SearchSelect
          className="cell-select gives-way"
          options={teacherOptions}
          value={teacherId ?? ''}
          emptyOptionLabel={t('common.unassigned')}
          placeholder={t('common.unassigned')}
          ariaLabel={t('common.teacher')}
          onChange={onTeacher}
        />
      </td>
      <td>
        <SearchSelect
          className="cell-select gives-way"
          options={teacherOptions.filter((option) => option.id !== teacherId)}
          value={coTeacherId ?? ''}
          emptyOptionLabel={t('common.none')}
          placeholder={t('common.none')}
          ariaLabel={t('common.coTeacher')}
          disabled={teacherId === null}
          onChange={onCoTeacher}
        />
      </td>
    </>
  );
}
