import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, ElectiveBlockDto, SubjectDto, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { ElectiveChip, electiveCodes, electivesOfClass, weeklySlotsOfClass } from '../../school/classAssignments';
import { useSchoolCommand } from '../common/useSchoolCommand';

// A class group's requirements as removable tags, its elective blocks as
// chips and the weekly total.
export function ClassSubjectsCell({
  group,
  electives,
  subjectsById,
}: {
  group: ClassGroupDto;
  electives: readonly ElectiveBlockDto[];
  subjectsById: ReadonlyMap<Uuid, SubjectDto>;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const blocks = electivesOfClass(group.id, electives);
  if (group.weeklySubjectRequirements.length === 0 && blocks.length === 0) {
    return <span className="faint">{t('classes.configureOnAssignments')}</span>;
  }
  const total = weeklySlotsOfClass(group, electives);
  return (
    <div className="class-subjects">
      {group.weeklySubjectRequirements.map((requirement) => {
        const subject = subjectsById.get(requirement.subjectId);
        const subjectName = subject?.name || subject?.code || '?';
        return (
          <span key={requirement.subjectId} className="class-subject-tag">
            <span className="subject-dot" style={{ background: subject?.color }} aria-hidden="true" />
            <span className="mono">{subject?.code ?? '?'}</span>
            <span aria-hidden="true">·</span>
            <span>{requirement.weeklySlotsRequired}</span>
            <button
              type="button"
              className="class-subject-remove"
              aria-label={t('classes.removeAssignmentAria', { subject: subjectName, name: group.name })}
              title={t('classes.removeAssignment')}
              onClick={() =>
                void run((schoolId) =>
                  commandClient.removeWeeklySubjectRequirement(schoolId, group.id, requirement.subjectId),
                )
              }
            >
              ×
            </button>
          </span>
        );
      })}
      {blocks.map((block) => (
        <ElectiveChip
          key={block.id}
          codes={electiveCodes(block, subjectsById)}
          slots={block.weeklySlotsRequired}
          title={t('classes.electiveTooltip', { name: block.name, count: block.weeklySlotsRequired })}
        />
      ))}
      <span className="class-total-tag mono" title={t('classes.totalSlotsTooltip')}>
        {t('classes.totalSlots', { count: total })}
      </span>
    </div>
  );
}
