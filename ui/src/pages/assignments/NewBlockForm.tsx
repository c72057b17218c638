import type { FormEvent } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { TagSelect } from '../../widgets/TagSelect';
import { useSchoolCommand } from '../common/useSchoolCommand';
import type { NewBlockDraft } from './groupUiState';

export function canCreateBlock(draft: NewBlockDraft): boolean {
  return (
    draft.name.trim() !== '' &&
    draft.subjectIds.length > 0 &&
    draft.participantIds.length > 0 &&
    !Number.isNaN(Number.parseInt(draft.slots, 10))
  );
}

// A new elective block, started from one class group; its subjects come
// without teachers.
export function NewBlockForm({
  school,
  draft,
  onDraft,
  onClose,
}: {
  school: SchoolDetail;
  draft: NewBlockDraft;
  onDraft(patch: Partial<NewBlockDraft>): void;
  onClose(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const without = (ids: readonly string[], id: string) => ids.filter((other) => other !== id);

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!canCreateBlock(draft)) return;
    const created = await run((schoolId) =>
      commandClient.addElectiveBlock(
        schoolId,
        draft.name.trim(),
        draft.subjectIds.map((subjectId) => ({ subjectId, teacherId: null, coTeacherId: null })),
        draft.participantIds,
        Number.parseInt(draft.slots, 10),
      ),
    );
    if (created) onClose();
  };

  return (
    <form className="new-block-form" onSubmit={(event) => void submit(event)}>
      <h3 className="new-block-title">{t('assignments.newBlock')}</h3>
      <div className="form-row">
        <input
          autoFocus
          className="new-block-name"
          value={draft.name}
          placeholder={t('electives.blockNamePlaceholder')}
          onChange={(event) => onDraft({ name: event.target.value })}
        />
        <input
          type="number"
          className="new-block-slots"
          min={1}
          value={draft.slots}
          placeholder={t('assignments.weeklySlots')}
          aria-label={t('assignments.weeklySlots')}
          onChange={(event) => onDraft({ slots: event.target.value })}
        />
      </div>
      <p className="section-label">{t('electives.subjectsInBlock')}</p>
      <TagSelect
        options={school.subjects.map((subject) => ({ id: subject.id, label: subject.name }))}
        selectedIds={draft.subjectIds}
        searchPlaceholder={t('rooms.searchSubjects')}
        addLabel={t('rooms.addSubject')}
        onAdd={(id) => onDraft({ subjectIds: [...draft.subjectIds, id] })}
        onRemove={(id) => onDraft({ subjectIds: without(draft.subjectIds, id) })}
      />
      <p className="section-label">{t('electives.participating')}</p>
      <TagSelect
        options={school.classGroups.map((group) => ({ id: group.id, label: group.name }))}
        selectedIds={draft.participantIds}
        searchPlaceholder={t('electives.searchClasses')}
        addLabel={t('electives.addClassGroup')}
        onAdd={(id) => onDraft({ participantIds: [...draft.participantIds, id] })}
        onRemove={(id) => onDraft({ participantIds: without(draft.participantIds, id) })}
      />
      <div className="form-actions">
        <button type="button" className="outline" onClick={onClose}>
          {t('common.cancel')}
        </button>
        <button type="submit" disabled={!canCreateBlock(draft)}>
          {t('common.create')}
        </button>
      </div>
    </form>
  );
}
