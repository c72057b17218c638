import { commandClient } from '../../commands/commandClient';
import type { ComplementaryActivityDto, TeacherDto, Uuid } from '../../commands/records';
import { useConfirmRemove } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { useToast } from '../../toast/ToastProvider';
import { EditableText } from '../../widgets/EditableText';
import { Stepper } from '../../widgets/Stepper';
import { SubjectColorPicker } from '../../widgets/SubjectColorPicker';
import { Switch } from '../../widgets/Switch';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { limitsSolutions, participantsText } from './complementaryRules';
import { TogetherWarning } from './TogetherWarning';
import { RemoveButton } from '../common/RemoveButton';

export function ActivityRow({
  activity,
  teachersById,
  onOpenParticipants,
}: {
  activity: ComplementaryActivityDto;
  teachersById: ReadonlyMap<Uuid, TeacherDto>;
  onOpenParticipants(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const toast = useToast();
  const confirmRemove = useConfirmRemove();
  const id = activity.id;
  const together = activity.scheduling === 'together';
  const participants = participantsText(activity, teachersById, t);

  const remove = async () => {
    if (!(await confirmRemove({ name: activity.name }))) return;
    if (await run((schoolId) => commandClient.removeComplementaryActivity(schoolId, id))) {
      toast.success(t('complementaries.deletedToast'));
    }
  };

  return (
    <tr data-activity-id={id}>
      <td>
        <span className="activity-identity">
          <SubjectColorPicker
            value={activity.color}
            ariaLabel={t('complementaries.changeColorFor', { name: activity.name })}
            onChange={(color) => void run((schoolId) => commandClient.setComplementaryActivityColor(schoolId, id, color))}
          />
          <EditableText
            className="editable-code"
            value={activity.code}
            onSave={(code) => run((schoolId) => commandClient.setComplementaryActivityCode(schoolId, id, code))}
          />
        </span>
      </td>
      <td>
        <span className="gives-way">
          <EditableText
            value={activity.name}
            onSave={(name) => run((schoolId) => commandClient.renameComplementaryActivity(schoolId, id, name))}
          />
        </span>
      </td>
      <td>
        <Stepper
          value={activity.weeklyHours}
          min={1}
          ariaLabel={t('complementaries.weeklyHours')}
          onChange={(hours) => void run((schoolId) => commandClient.setComplementaryActivityWeeklyHours(schoolId, id, hours))}
        />
      </td>
      <td>
        <div className="activity-switch">
          <Switch
            checked={together}
            ariaLabel={t('complementaries.together')}
            onChange={(next) => void run((schoolId) => commandClient.setComplementaryActivityScheduling(schoolId, id, next))}
          />
          <span>{t('complementaries.together')}</span>
        </div>
        {limitsSolutions(together, activity.participants.kind === 'all') && <TogetherWarning />}
      </td>
      <td>
        <div className="activity-switch">
          <Switch
            checked={activity.countsAsTeachingLoad}
            ariaLabel={t('complementaries.countsAsTeaching')}
            onChange={(next) =>
              void run((schoolId) => commandClient.setComplementaryActivityCountsAsTeachingLoad(schoolId, id, next))
            }
          />
          <span>{t('complementaries.countsAsTeaching')}</span>
        </div>
      </td>
      <td>
        <button
          type="button"
          className="outline size-sm activity-participants gives-way"
          title={participants}
          onClick={onOpenParticipants}
        >
          <span className="cut-text">{participants}</span>
        </button>
      </td>
      <td className="row-actions">
        <RemoveButton label={t('common.removeAria', { name: activity.name })} onClick={() => void remove()} />
      </td>
    </tr>
  );
}
