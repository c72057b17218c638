import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, ElectiveBlockDto, SchoolDetail, SubjectDto, Uuid } from '../../commands/records';
import { useConfirmRemoveFrom } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { ElectiveChip, electiveCodes } from '../../school/classAssignments';
import { electiveBlockDeleteImpact } from '../../school/deleteImpact';
import { BlockPatternEditor } from '../../school/lessonSpread';
import { useToast } from '../../toast/ToastProvider';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { toggledParticipants } from './assignmentRules';
import { WeeklySlotsEditor } from './WeeklySlotsEditor';
import { RemoveButton } from '../common/RemoveButton';

// An elective block as a row of one of its class groups.
export function ElectiveBlockRow({
  group,
  block,
  school,
  subjectsById,
  classDays,
  open,
  onToggle,
  tooltipBind,
}: {
  group: ClassGroupDto;
  block: ElectiveBlockDto;
  school: SchoolDetail;
  subjectsById: ReadonlyMap<Uuid, SubjectDto>;
  classDays: number;
  open: boolean;
  onToggle(): void;
  tooltipBind: TooltipBind;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirmRemoveFrom = useConfirmRemoveFrom();
  const toast = useToast();
  const codes = electiveCodes(block, subjectsById);
  const others = block.participatingClassGroupIds
    .filter((id) => id !== group.id)
    .map((id) => school.classGroups.find((candidate) => candidate.id === id)?.name ?? '?');
  const count = block.subjectAssignments.length;
  const summary =
    (count === 1 ? t('results.optionsCountOne') : t('results.optionsCountMany', { count })) +
    (others.length > 0 ? ` · ${t('assignments.alsoIn', { classes: others.join(', ') })}` : '');

  const removeFromClass = async () => {
    const change = toggledParticipants(block, group.id);
    const details =
      change.kind === 'deleteBlock'
        ? [t('deleteImpact.electiveBlockCleared'), ...electiveBlockDeleteImpact(school, block.id, t)]
        : undefined;
    if (!(await confirmRemoveFrom({ name: block.name, from: group.name, details }))) return;
    if (change.kind === 'deleteBlock') {
      if (await run((schoolId) => commandClient.removeElectiveBlock(schoolId, block.id))) {
        toast.success(t('electives.blockDeletedToast'));
      }
    } else if (await run((schoolId) => commandClient.setElectiveBlockParticipants(schoolId, block.id, change.ids))) {
      toast.success(t('electives.removedFromClassToast'));
    }
  };

  return (
    <tr className="elective-block-row" data-block-id={block.id}>
      <td>
        <button type="button" className="block-toggle" aria-expanded={open} title={block.name} onClick={onToggle}>
          <span className="block-caret" aria-hidden="true">
            ▸
          </span>
          <ElectiveChip codes={codes} title={block.name} />
          <span className="gives-way">
            <span className="block-name cut-text">{block.name}</span>
          </span>
        </button>
      </td>
      <td>
        <WeeklySlotsEditor
          value={block.weeklySlotsRequired}
          onSave={(slots) => run((schoolId) => commandClient.setElectiveBlockWeeklySlots(schoolId, block.id, slots))}
        />
      </td>
      <td>
        <BlockPatternEditor
          pattern={block.blockPattern}
          slots={block.weeklySlotsRequired}
          classDays={classDays}
          tooltipBind={tooltipBind}
          onChange={(blockPattern) =>
            void run((schoolId) => commandClient.setElectiveBlockBlockPattern(schoolId, block.id, blockPattern))
          }
        />
      </td>
      <td colSpan={2} className="block-summary muted" title={summary}>
        <span className="gives-way">
          <span className="cut-text">{summary}</span>
        </span>
      </td>
      <td className="row-actions">
        <RemoveButton label={t('assignments.removeFromClassAria', { name: block.name, class: group.name })} onClick={() => void removeFromClass()} />
      </td>
    </tr>
  );
}
