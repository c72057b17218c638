import type { TeacherDto, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { TagSelect } from '../../widgets/TagSelect';

// The teachers taking part in an activity, chosen from all of them.
export function TeacherTags({
  teachers,
  selectedIds,
  onChange,
}: {
  teachers: readonly TeacherDto[];
  selectedIds: readonly Uuid[];
  onChange(teacherIds: Uuid[]): void;
}) {
  const { t } = useI18n();
  return (
    <TagSelect
      options={teachers.map((teacher) => ({ id: teacher.id, label: teacher.fullName }))}
      selectedIds={selectedIds}
      searchPlaceholder={t('complementaries.searchTeachers')}
      addLabel={t('complementaries.addTeacher')}
      emptyLabel={t('complementaries.noTeachers')}
      onAdd={(id) => onChange([...selectedIds, id])}
      onRemove={(id) => onChange(selectedIds.filter((other) => other !== id))}
    />
  );
}
