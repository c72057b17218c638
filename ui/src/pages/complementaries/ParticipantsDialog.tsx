import { commandClient } from '../../commands/commandClient';
import type { ComplementaryActivityDto, TeacherDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import { CREATE_MODAL_EXIT_MS } from '../../widgets/CreateModal';
import { Switch } from '../../widgets/Switch';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { specificTeachers } from './complementaryRules';
import { TeacherTags } from './TeacherTags';

// Who takes part in an activity. It shows the activity as the current
// school has it, so it follows each result.
export function ParticipantsDialog({
  open,
  activity,
  teachers,
  onClose,
}: {
  open: boolean;
  // Kept while the dialog plays its closing animation.
  activity: ComplementaryActivityDto | undefined;
  teachers: readonly TeacherDto[];
  onClose(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const all = activity?.participants.kind === 'all';
  const send = (allTeachers: boolean, teacherIds: string[]) => {
    if (activity) {
      void run((schoolId) => commandClient.setComplementaryActivityParticipants(schoolId, activity.id, allTeachers, teacherIds));
    }
  };

  return (
    <Modal open={open && activity !== undefined} onClose={onClose} className="create-dialog" exitMs={CREATE_MODAL_EXIT_MS}>
      {activity && (
        <div className="create-form">
          <div className="create-head">
            <div>
              <div className="eyebrow">{t('complementaries.participants')}</div>
              <h2 className="create-title">{activity.name}</h2>
            </div>
            <button type="button" className="icon create-close" aria-label={t('common.closeAria')} onClick={onClose}>
              ×
            </button>
          </div>
          <div className="create-fields">
            <div className="switch-field">
              <Switch
                checked={all}
                ariaLabel={t('complementaries.allTeachers')}
                onChange={(allTeachers) => send(allTeachers, specificTeachers(activity))}
              />
              <span className="switch-field-title">{t('complementaries.allTeachers')}</span>
            </div>
            {!all && (
              <TeacherTags
                teachers={teachers}
                selectedIds={specificTeachers(activity)}
                onChange={(teacherIds) => send(false, teacherIds)}
              />
            )}
          </div>
        </div>
      )}
    </Modal>
  );
}
