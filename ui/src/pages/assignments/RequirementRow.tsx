import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, SchoolDetail, SubjectDto, Uuid, WeeklySubjectRequirementDto } from '../../commands/records';
import { useConfirm, useConfirmRemoveFrom } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { requirementDeleteImpact } from '../../school/deleteImpact';
import { BlockPatternEditor } from '../../school/lessonSpread';
import { useToast } from '../../toast/ToastProvider';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import type { SelectOption } from '../../widgets/OptionPopover';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { inSimultaneousGroup, reassignImpacts, spreadWouldBreak } from './assignmentRules';
import { TeacherCells } from './TeacherCells';
import { WeeklySlotsEditor } from './WeeklySlotsEditor';
import { RemoveButton } from '../common/RemoveButton';
import { SubjectName } from './SubjectName';

export function RequirementRow({
  group,
  requirement,
  school,
  subject,
  classDays,
  teacherOptions,
  tooltipBind,
}: {
  group: ClassGroupDto;
  requirement: WeeklySubjectRequirementDto;
  school: SchoolDetail;
  subject: SubjectDto | undefined;
  classDays: number;
  teacherOptions: readonly SelectOption[];
  tooltipBind: TooltipBind;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirm = useConfirm();
  const confirmRemoveFrom = useConfirmRemoveFrom();
  const toast = useToast();
  const { subjectId } = requirement;
  const subjectName = subject?.name ?? '?';

  const setSlots = async (slots: number) => {
    if (spreadWouldBreak(requirement.blockPattern, classDays, slots)) {
      const accepted = await confirm({
        title: t('assignments.spreadToBlocksTitle'),
        body: t('assignments.spreadToBlocksBody', { slots, days: classDays, subject: subjectName }),
        confirmLabel: t('assignments.spreadToBlocksConfirm'),
      });
      if (!accepted) return;
    }
    await run((schoolId) => commandClient.assignWeeklySubjectRequirement(schoolId, group.id, subjectId, slots));
  };

  const setTeacher = async (choice: Uuid | '') => {
    const impacts = reassignImpacts(requirement, choice, inSimultaneousGroup(school, group.id, subjectId));
    if (impacts.length > 0) {
      const accepted = await confirm({
        title: t('assignments.reassignTitle'),
        body: `${t('assignments.reassignIntro')} ${impacts.map((impact) => t(impact)).join(', ')}.`,
        confirmLabel: t('assignments.reassignConfirm'),
      });
      if (!accepted) return;
    }
    if (choice === '') {
      if (requirement.teacherId !== null) {
        await run((schoolId) => commandClient.removeTeacherFromClassGroupSubject(schoolId, group.id, subjectId));
      }
    } else if (choice !== requirement.teacherId) {
      await run((schoolId) => commandClient.assignTeacherToClassGroup(schoolId, group.id, subjectId, choice));
    }
  };

  const setCoTeacher = (choice: Uuid | '') =>
    void run((schoolId) =>
      choice === ''
        ? commandClient.removeCoTeacherFromClassGroup(schoolId, group.id, subjectId)
        : commandClient.assignCoTeacherToClassGroup(schoolId, group.id, subjectId, choice),
    );

  const remove = async () => {
    const details = requirementDeleteImpact(school, group.id, subjectId, t);
    if (!(await confirmRemoveFrom({ name: subjectName, from: group.name, details }))) return;
    if (await run((schoolId) => commandClient.removeWeeklySubjectRequirement(schoolId, group.id, subjectId))) {
      toast.success(t('assignments.requirementRemovedToast'));
    }
  };

  return (
    <tr data-subject-id={subjectId}>
      <td>
        <SubjectName subject={subject} />
      </td>
      <td>
        <WeeklySlotsEditor value={requirement.weeklySlotsRequired} onSave={setSlots} />
      </td>
      <td>
        <BlockPatternEditor
          pattern={requirement.blockPattern}
          slots={requirement.weeklySlotsRequired}
          classDays={classDays}
          tooltipBind={tooltipBind}
          onChange={(blockPattern) =>
            void run((schoolId) =>
              commandClient.setSubjectRequirementBlockPattern(schoolId, group.id, subjectId, blockPattern),
            )
          }
        />
      </td>
      <TeacherCells
        teacherId={requirement.teacherId}
        coTeacherId={requirement.coTeacherId}
        teacherOptions={teacherOptions}
        onTeacher={(choice) => void setTeacher(choice)}
        onCoTeacher={setCoTeacher}
      />
      <td className="row-actions">
        <RemoveButton label={t('assignments.removeRequirementAria', { subject: subjectName, name: group.name })} onClick={() => void remove()} />
      </td>
    </tr>
  );
}
