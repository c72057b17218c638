import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { ComplementaryActivityDto, TeacherDto, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { CreateField, CreateFieldGroup, CreateModal } from '../../widgets/CreateModal';
import { Stepper } from '../../widgets/Stepper';
import { SubjectColorPicker, nextSubjectColor } from '../../widgets/SubjectColorPicker';
import { Switch } from '../../widgets/Switch';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { isValidActivityCode, limitsSolutions } from './complementaryRules';
import { TeacherTags } from './TeacherTags';
import { TogetherWarning } from './TogetherWarning';

interface Draft {
  name: string;
  code: string;
  hours: number;
  // Chosen in the picker; until then the next colour no activity uses.
  color: string | null;
  allTeachers: boolean;
  teacherIds: Uuid[];
  together: boolean;
  countsAsTeachingLoad: boolean;
}

const emptyDraft: Draft = {
  name: '',
  code: '',
  hours: 1,
  color: null,
  allTeachers: true,
  teacherIds: [],
  together: false,
  countsAsTeachingLoad: false,
};

export function canCreateActivity(draft: Pick<Draft, 'name' | 'code' | 'hours'>): boolean {
  return draft.name.trim() !== '' && isValidActivityCode(draft.code) && draft.hours >= 1;
}

export function NewActivityDialog({
  open,
  activities,
  teachers,
  onClose,
}: {
  open: boolean;
  activities: readonly ComplementaryActivityDto[];
  teachers: readonly TeacherDto[];
  onClose(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [draft, setDraft] = useState(emptyDraft);
  const update = (patch: Partial<Draft>) => setDraft((previous) => ({ ...previous, ...patch }));
  const color = draft.color ?? nextSubjectColor(activities.map((activity) => activity.color));
  const codeValid = isValidActivityCode(draft.code);

  const close = () => {
    setDraft(emptyDraft);
    onClose();
  };

  const submit = async () => {
    const code = draft.code.trim();
    const created = await run((schoolId) =>
      commandClient.createComplementaryActivity(
        schoolId,
        draft.name.trim(),
        code === '' ? null : code,
        color,
        draft.hours,
        draft.allTeachers,
        draft.allTeachers ? [] : draft.teacherIds,
        draft.together,
        draft.countsAsTeachingLoad,
      ),
    );
    if (created) close();
  };

  return (
    <CreateModal
      open={open}
      title={t('complementaries.newActivity')}
      onClose={close}
      onSubmit={() => void submit()}
      canSubmit={canCreateActivity(draft)}
    >
      <CreateField label={t('common.name')}>
        <input
          data-autofocus=""
          value={draft.name}
          placeholder={t('complementaries.namePlaceholder')}
          onChange={(event) => update({ name: event.target.value })}
        />
      </CreateField>
      <CreateField label={t('common.code')}>
        <input
          className={codeValid ? undefined : 'is-invalid'}
          aria-invalid={!codeValid || undefined}
          value={draft.code}
          onChange={(event) => update({ code: event.target.value })}
        />
      </CreateField>
      {!codeValid && (
        <p className="field-error" role="alert">
          {t('domainError.InvalidComplementaryActivityCode')}
        </p>
      )}
      <CreateFieldGroup label={t('complementaries.weeklyHours')}>
        <Stepper value={draft.hours} min={1} ariaLabel={t('complementaries.weeklyHours')} onChange={(hours) => update({ hours })} />
      </CreateFieldGroup>
      <CreateFieldGroup label={t('common.color')}>
        <SubjectColorPicker value={color} onChange={(next) => update({ color: next })} />
      </CreateFieldGroup>
      <CreateFieldGroup label={t('complementaries.participants')}>
        <div className="switch-field">
          <Switch
            checked={draft.allTeachers}
            ariaLabel={t('complementaries.allTeachers')}
            onChange={(allTeachers) => update({ allTeachers })}
          />
          <span className="switch-field-title">{t('complementaries.allTeachers')}</span>
        </div>
        {!draft.allTeachers && (
          <TeacherTags teachers={teachers} selectedIds={draft.teacherIds} onChange={(teacherIds) => update({ teacherIds })} />
        )}
      </CreateFieldGroup>
      <CreateFieldGroup label={t('complementaries.scheduling')}>
        <div className="switch-field">
          <Switch checked={draft.together} ariaLabel={t('complementaries.together')} onChange={(together) => update({ together })} />
          <span className="switch-field-title is-stacked">
            {t('complementaries.together')}
            <span className="switch-field-hint">{t('complementaries.togetherHint')}</span>
          </span>
        </div>
      </CreateFieldGroup>
      <CreateFieldGroup label={t('complementaries.teachingLoad')}>
        <div className="switch-field">
          <Switch
            checked={draft.countsAsTeachingLoad}
            ariaLabel={t('complementaries.countsAsTeaching')}
            onChange={(countsAsTeachingLoad) => update({ countsAsTeachingLoad })}
          />
          <span className="switch-field-title is-stacked">
            {t('complementaries.countsAsTeaching')}
            <span className="switch-field-hint">{t('complementaries.countsAsTeachingHint')}</span>
          </span>
        </div>
      </CreateFieldGroup>
      {limitsSolutions(draft.together, draft.allTeachers) && <TogetherWarning />}
    </CreateModal>
  );
}
