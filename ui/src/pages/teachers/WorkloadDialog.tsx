import { Fragment, type CSSProperties, type ReactNode } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail, TeacherDto } from '../../commands/records';
import { useConfirm } from '../../confirm/ConfirmProvider';
import type { TextKey } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import { useToast } from '../../toast/ToastProvider';
import { TrashIcon, useCursorTooltip, type TooltipBind } from '../../widgets';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { DetailHead } from './DetailHead';
import {
  teacherWorkload,
  type ClassItem,
  type ComplementaryItem,
  type CoordinationLink,
  type CoordinationReason,
  type ElectiveItem,
} from './workload';

const reasonKeys: Record<CoordinationReason, TextKey> = {
  classCoTeaching: 'teachers.coordinationClassCoTeaching',
  electiveCoTeaching: 'teachers.coordinationElectiveCoTeaching',
  electiveBlock: 'teachers.coordinationElectiveBlock',
  complementaryTogether: 'teachers.coordinationComplementaryTogether',
  complementaryActivity: 'teachers.coordinationComplementaryActivity',
};

const tinted = (color: string) => ({ '--tag-color': color }) as CSSProperties;

interface ChipProps {
  label: string;
  value: number;
  tip: string;
  bind: TooltipBind;
  className?: string;
}

function Chip({ label, value, tip, bind, className }: ChipProps) {
  return (
    <span className={['workload-chip', className].filter(Boolean).join(' ')} {...bind(tip)}>
      <span className="workload-chip-label">{label}</span>
      <span className="workload-chip-value mono">{value}</span>
    </span>
  );
}

function CoordinationChip({ links, bind }: { links: readonly CoordinationLink[]; bind: TooltipBind }) {
  const { t } = useI18n();
  if (links.length === 0) return null;
  const teachers = new Set(links.map((link) => link.teacherId)).size;
  const details = links
    .map((link) => `- ${link.teacherName} - ${t(reasonKeys[link.reason], { context: link.context })}`)
    .join('\n');
  const tip = t('teachers.loadDetailCoordinatorTooltip', { details });
  return (
    <span className="workload-pill is-coordination" role="note" aria-label={tip} {...bind(tip)}>
      {teachers === 1
        ? t('teachers.loadDetailCoordinatorOne')
        : t('teachers.loadDetailCoordinatorMany', { count: teachers })}
    </span>
  );
}

interface ItemHeadProps {
  code: string;
  color: string;
  name: string;
  pill: ReactNode;
  context?: string;
}

function ItemHead({ code, color, name, pill, context }: ItemHeadProps) {
  return (
    <div className="workload-item-head">
      <span className="workload-code mono" style={tinted(color)}>
        {code}
      </span>
      <span className="workload-item-name">{name}</span>
      {pill}
      {context !== undefined && <span className="workload-item-context muted">{context}</span>}
    </div>
  );
}

function AssignmentItem({
  item,
  teacher,
  bind,
  onUnassign,
}: {
  item: ClassItem | ElectiveItem;
  teacher: TeacherDto;
  bind: TooltipBind;
  onUnassign(): void;
}) {
  const { t } = useI18n();
  const primary = item.role === 'primary';
  const unassignTip = t(primary ? 'teachers.loadDetailUnassignPrimaryTooltip' : 'teachers.loadDetailUnassignCoTooltip');
  return (
    <li className="workload-item">
      <div className="workload-item-main">
        <ItemHead
          code={item.code}
          color={item.color}
          name={item.subjectName}
          pill={
            <span className="workload-pill">
              {t(item.kind === 'class' ? 'teachers.loadDetailClassBadge' : 'teachers.loadDetailElectiveBadge')}
            </span>
          }
          context={item.kind === 'class' ? item.className : item.blockName}
        />
        <div className="workload-item-facts">
          <span className="workload-pill">{t('teachers.loadDetailWeeklyValue', { count: item.weekly })}</span>
          <span className="workload-pill">{primary ? t('teachers.loadDetailPrimaryRole') : t('common.coTeacher')}</span>
          <CoordinationChip links={item.links} bind={bind} />
          {item.kind === 'elective' && (
            <span className="workload-fact">
              <span className="workload-fact-label">{t('teachers.loadDetailGroups')}</span>
              {item.classNames.length > 0 ? item.classNames.join(', ') : t('common.none')}
            </span>
          )}
        </div>
      </div>
      <button
        type="button"
        className="icon icon-danger"
        aria-label={t('teachers.loadDetailUnassignAria', { teacher: teacher.fullName, subject: item.subjectName })}
        onClick={onUnassign}
        {...bind(unassignTip)}
      >
        <TrashIcon />
      </button>
    </li>
  );
}

function ActivityItem({ item, bind }: { item: ComplementaryItem; bind: TooltipBind }) {
  const { t } = useI18n();
  const loadType = t(
    item.countsAsTeaching ? 'teachers.loadDetailCountsAsTeaching' : 'teachers.loadDetailDoesNotCountAsTeaching',
  );
  const participants = item.allTeachers
    ? t('complementaries.allTeachers')
    : item.participants === 1
      ? t('complementaries.teachersIncludedOne')
      : t('complementaries.teachersIncludedMany', { count: item.participants });
  const facts: { label?: string; value: string }[] = [
    { value: t('teachers.loadDetailSlotsPerWeek', { count: item.weeklyHours }) },
    {
      label: t('teachers.loadDetailScheduling'),
      value: t(item.scheduling === 'together' ? 'complementaries.together' : 'teachers.loadDetailIndependent'),
    },
    { label: t('teachers.loadDetailLoadType'), value: loadType },
    { label: t('teachers.loadDetailParticipants'), value: participants },
  ];
  return (
    <li className="workload-item">
      <div className="workload-item-main">
        <ItemHead
          code={item.code}
          color={item.color}
          name={item.name}
          pill={
            <span className={item.countsAsTeaching ? 'workload-pill is-teaching' : 'workload-pill'}>{loadType}</span>
          }
          context={participants}
        />
        <div className="workload-item-facts">
          {facts.map(({ label, value }, index) => (
            <span key={index} className="workload-fact">
              {label && <span className="workload-fact-label">{label}</span>}
              {value}
            </span>
          ))}
          <CoordinationChip links={item.links} bind={bind} />
        </div>
      </div>
    </li>
  );
}

// The unassign commands, by the kind of item and the teacher's role in it.
function unassignCommand(item: ClassItem | ElectiveItem) {
  return (schoolId: string) => {
    if (item.kind === 'class') {
      return item.role === 'primary'
        ? commandClient.removeTeacherFromClassGroupSubject(schoolId, item.classGroupId, item.subjectId)
        : commandClient.removeCoTeacherFromClassGroup(schoolId, item.classGroupId, item.subjectId);
    }
    return item.role === 'primary'
      ? commandClient.setElectiveBlockSubjectTeacher(schoolId, item.blockId, item.subjectId, null)
      : commandClient.removeCoTeacherFromElectiveSubject(schoolId, item.blockId, item.subjectId);
  };
}

interface SectionProps {
  title: string;
  count: number;
  empty: string;
  children: ReactNode;
}

function Section({ title, count, empty, children }: SectionProps) {
  return (
    <section className="detail-dialog-section workload-section">
      <h3 className="workload-section-title">
        {title} <span className="workload-section-count mono">{count}</span>
      </h3>
      {count === 0 ? <p className="faint workload-empty">{empty}</p> : <ul className="workload-items">{children}</ul>}
    </section>
  );
}

// The workload of one teacher, read from the live school record, so that
// it shows each change as soon as its command has answered.
export function WorkloadDialog({
  school,
  teacher,
  onClose,
}: {
  school: SchoolDetail;
  teacher: TeacherDto;
  onClose(): void;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirm = useConfirm();
  const toast = useToast();
  const { bind, tooltip } = useCursorTooltip();
  const load = teacherWorkload(school, teacher.id);
  const items = [...load.classItems, ...load.electiveItems];

  const unassign = async (item: ClassItem | ElectiveItem) => {
    const primary = item.role === 'primary';
    const accepted = await confirm({
      title: t('teachers.loadDetailUnassignConfirmTitle'),
      body: t(primary ? 'teachers.loadDetailUnassignConfirmPrimaryBody' : 'teachers.loadDetailUnassignConfirmCoBody', {
        teacher: teacher.fullName,
        subject: item.subjectName,
      }),
      details: [
        item.kind === 'class'
          ? t('teachers.loadDetailUnassignConfirmClassDetail', { name: item.className })
          : t('teachers.loadDetailUnassignConfirmElectiveDetail', { name: item.blockName }),
        t('teachers.loadDetailUnassignConfirmRoleDetail', {
          role: primary ? t('teachers.loadDetailPrimaryRole') : t('common.coTeacher'),
        }),
        t('teachers.loadDetailUnassignConfirmLoadDetail', {
          load: t('teachers.loadDetailWeeklyValue', { count: item.weekly }),
        }),
      ],
      danger: true,
      confirmLabel: t('teachers.loadDetailUnassignConfirm'),
    });
    if (accepted && (await run(unassignCommand(item)))) toast.success(t('teachers.loadDetailUnassignedToast'));
  };

  // What the total is made of.
  const parts = [
    {
      label: t('teachers.loadDetailClasses'),
      value: load.lessonSlots,
      tip: t('teachers.loadDetailClassesCombinedTooltip', {
        count: load.lessonSlots,
        classes: load.classSlots,
        electives: load.electiveSlots,
      }),
    },
    {
      label: t('teachers.loadDetailOnCall'),
      value: load.onCallSlots,
      tip: t('teachers.loadGuardias', { count: load.onCallSlots }),
      className: 'is-on-call',
    },
    {
      label: t('teachers.loadDetailComplementaryTeachingShort'),
      value: load.teachingComplementarySlots,
      tip: t('teachers.loadDetailComplementaryTeachingTooltip', { count: load.teachingComplementarySlots }),
    },
    {
      label: t('teachers.loadDetailComplementaryOtherShort'),
      value: load.otherComplementarySlots,
      tip: t('teachers.loadDetailComplementaryOtherTooltip', { count: load.otherComplementarySlots }),
    },
  ];

  return (
    <Modal open onClose={onClose} className="detail-dialog workload-dialog">
      <DetailHead
        eyebrow={t('teachers.loadDetailEyebrow')}
        title={teacher.fullName}
        subtitle={t('teachers.loadDetailSubtitle', { count: load.totalSlots })}
        onClose={onClose}
      />
      <div className="detail-dialog-section workload-summary" role="group" aria-label={t('teachers.loadDetailSummary')}>
        <Chip
          className="is-total"
          label={t('teachers.loadDetailTotal')}
          value={load.totalSlots}
          tip={t('teachers.loadTotal', { count: load.totalSlots })}
          bind={bind}
        />
        {parts.map((part, index) => (
          <Fragment key={part.label}>
            <span className="load-op">{index === 0 ? '=' : '+'}</span>
            <Chip {...part} bind={bind} />
          </Fragment>
        ))}
        <Chip
          className="is-teaching"
          label={t('teachers.teachingChipTag')}
          value={load.teachingSlots}
          tip={t('teachers.loadDetailTeachingTooltip', { count: load.teachingSlots })}
          bind={bind}
        />
      </div>
      <Section
        title={t('teachers.loadDetailClasses')}
        count={items.length}
        empty={t('teachers.loadDetailNoClassAssignments')}
      >
        {items.map((item) => (
          <AssignmentItem
            key={[item.kind, item.kind === 'class' ? item.classGroupId : item.blockId, item.subjectId, item.role].join(':')}
            item={item}
            teacher={teacher}
            bind={bind}
            onUnassign={() => void unassign(item)}
          />
        ))}
      </Section>
      <Section
        title={t('teachers.loadDetailComplementaries')}
        count={load.complementaryItems.length}
        empty={t('teachers.loadDetailNoComplementaries')}
      >
        {load.complementaryItems.map((item) => (
          <ActivityItem key={item.id} item={item} bind={bind} />
        ))}
      </Section>
      {tooltip}
    </Modal>
  );
}
