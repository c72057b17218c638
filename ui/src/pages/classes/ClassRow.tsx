import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, SchoolDetail, SubjectDto, Uuid } from '../../commands/records';
import { useConfirmRemove } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { classGroupDeleteImpact } from '../../school/deleteImpact';
import { useToast } from '../../toast/ToastProvider';
import { EditableNumber } from '../../widgets/EditableNumber';
import { EditableText } from '../../widgets/EditableText';
import type { SelectOption } from '../../widgets/OptionPopover';
import { SearchSelect } from '../../widgets/SearchSelect';
import { savedOrFail, useSchoolCommand } from '../common/useSchoolCommand';
import { ClassSubjectsCell } from './ClassSubjectsCell';
import { availableSlots } from './classFigures';
import { RemoveButton } from '../common/RemoveButton';

export function ClassRow({
  group,
  school,
  subjectsById,
  roomOptions,
  onOpenBlocks,
}: {
  group: ClassGroupDto;
  school: SchoolDetail;
  subjectsById: ReadonlyMap<Uuid, SubjectDto>;
  roomOptions: readonly SelectOption[];
  onOpenBlocks(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const toast = useToast();
  const confirmRemove = useConfirmRemove();
  const { available, total, blocked } = availableSlots(school, group.id);

  const remove = async () => {
    const details = classGroupDeleteImpact(school, group.id, t);
    if (!(await confirmRemove({ name: group.name, details }))) return;
    if (await run((schoolId) => commandClient.removeClassGroup(schoolId, group.id))) {
      toast.success(t('classes.deletedToast'));
    }
  };

  return (
    <tr>
      <td className="class-name-cell">
        <EditableText
          value={group.name}
          onSave={(name) =>
            savedOrFail(
              run((schoolId) => commandClient.renameClassGroup(schoolId, group.id, name)),
              'rename failed',
            )
          }
        />
      </td>
      <td>
        <EditableNumber
          value={group.numberOfStudents}
          min={1}
          onSave={(students) =>
            savedOrFail(run((schoolId) => commandClient.setClassGroupSize(schoolId, group.id, students)), 'size failed')
          }
        />
      </td>
      <td>
        <SearchSelect
          className="class-room-select"
          options={roomOptions}
          value={group.preferredRoomId ?? ''}
          emptyOptionLabel={t('common.none')}
          placeholder={t('common.none')}
          ariaLabel={t('classes.preferredRoom')}
          title={t('classes.preferredRoomTooltip')}
          onChange={(roomId) =>
            void run((schoolId) => commandClient.setClassGroupPreferredRoom(schoolId, group.id, roomId || null))
          }
        />
      </td>
      <td>
        <ClassSubjectsCell group={group} electives={school.electives} subjectsById={subjectsById} />
      </td>
      <td>
        {total === 0 ? (
          <button type="button" className="outline size-sm" title={t('classes.blockTooltip')} onClick={onOpenBlocks}>
            {t('common.set')}
          </button>
        ) : (
          <button
            type="button"
            className="outline size-sm class-available"
            title={t('classes.availableTooltip', { available, total })}
            onClick={onOpenBlocks}
          >
            {blocked > 0 && <span className="warning-dot" aria-hidden="true" />}
            <span className="mono">{t('classes.availableSlots', { available, total })}</span>
          </button>
        )}
      </td>
      <td className="row-actions">
        <RemoveButton label={t('common.removeAria', { name: group.name })} onClick={() => void remove()} />
      </td>
    </tr>
  );
}
