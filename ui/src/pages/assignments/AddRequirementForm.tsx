import type { FormEvent } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, SubjectDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { SearchSelect } from '../../widgets/SearchSelect';
import { useSchoolCommand } from '../common/useSchoolCommand';
import type { GroupUi, UpdateGroupUi } from './groupUiState';

// Adds a subject the class group does not require yet. After an addition
// the subject is cleared and the count kept for the next one.
export function AddRequirementForm({
  group,
  subjects,
  ui,
  onUi,
}: {
  group: ClassGroupDto;
  // The subjects the group does not require yet.
  subjects: readonly SubjectDto[];
  ui: GroupUi;
  onUi: UpdateGroupUi;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const subjectId = ui.addSubjectId;
    const slots = Number.parseInt(ui.addSlots, 10);
    if (subjectId === '' || Number.isNaN(slots)) return;
    if (await run((schoolId) => commandClient.assignWeeklySubjectRequirement(schoolId, group.id, subjectId, slots))) {
      onUi({ addSubjectId: '' });
    }
  };

  return (
    <form className="form-row add-requirement" onSubmit={(event) => void submit(event)}>
      <SearchSelect
        className="add-requirement-subject"
        options={subjects.map((subject) => ({ id: subject.id, label: subject.name }))}
        value={ui.addSubjectId}
        placeholder={t('assignments.subjectPlaceholder')}
        ariaLabel={t('assignments.subjectPlaceholder')}
        onChange={(subjectId) => onUi({ addSubjectId: subjectId })}
      />
      <input
        type="number"
        className="add-requirement-slots"
        min={1}
        value={ui.addSlots}
        placeholder={t('assignments.weeklySlots')}
        title={t('assignments.weeklySlots')}
        aria-label={t('assignments.weeklySlots')}
        onChange={(event) => onUi({ addSlots: event.target.value })}
      />
      <button type="submit" className="outline" disabled={ui.addSubjectId === ''}>
        {t('common.add')}
      </button>
    </form>
  );
}
