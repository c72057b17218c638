import type { Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import {
  AssignmentCard,
  ComplementaryCard,
  ElectiveCard,
  OnCallCard,
  OnCallStackCard,
  type TooltipBind,
} from '../../widgets';
import { classNames, MISSING, teacherName, teacherNames, teachingText } from './names';
import type { GridItem, GridMode } from './rosterGrid';

export interface ItemCardProps {
  item: GridItem;
  mode: GridMode;
  // The teacher whose grid this is, in "teacher" mode.
  teacherId: Uuid | null;
  lookups: SchoolLookups;
  bind: TooltipBind;
  onOpen(): void;
}

// One grid item drawn as its roster card; names leave out what the grid's
// mode already says (the class in "class" mode, and so on).
export function ItemCard({ item, mode, teacherId, lookups, bind, onOpen }: ItemCardProps) {
  const { t } = useI18n();
  switch (item.kind) {
    case 'regular': {
      const { assignment } = item;
      const subject = lookups.subjectsById.get(assignment.subjectId);
      return (
        <AssignmentCard
          subjectName={subject?.name ?? MISSING}
          subjectColor={subject?.color}
          teacherName={teacherName(lookups, assignment.teacherId)}
          coTeacherName={assignment.coTeacherId ? teacherName(lookups, assignment.coTeacherId) : null}
          className={lookups.classesById.get(assignment.classGroupId)?.name ?? MISSING}
          roomName={lookups.roomsById.get(assignment.roomId)?.name ?? MISSING}
          showCard={mode !== 'class'}
          showTeacher={mode !== 'teacher'}
          showRoom={mode !== 'room'}
          pinned={item.pinned}
          onOpen={onOpen}
        />
      );
    }
    case 'electiveClass': {
      const count = item.session.subjectSessions.length;
      return (
        <ElectiveCard
          title={lookups.electivesById.get(item.session.blockId)?.name ?? MISSING}
          subtitle={
            mode === 'class' ? undefined : classNames(lookups, item.session.participatingClassGroupIds).join(', ')
          }
          hint={count === 1 ? t('results.optionsCountOne') : t('results.optionsCountMany', { count })}
          pinned={item.pinned}
          onOpen={onOpen}
        />
      );
    }
    case 'electiveSubject': {
      const subject = lookups.subjectsById.get(item.subject.subjectId);
      return (
        <ElectiveCard
          title={lookups.electivesById.get(item.session.blockId)?.name ?? MISSING}
          subtitle={subject?.name ?? MISSING}
          subjectColor={subject?.color}
          hint={
            mode === 'teacher'
              ? (lookups.roomsById.get(item.subject.roomId)?.name ?? MISSING)
              : teachingText(lookups, item.subject.teacherId, item.subject.coTeacherId)
          }
          pinned={item.pinned}
          onOpen={onOpen}
        />
      );
    }
    case 'onCall':
      return <OnCallCard teacherNames={[]} showTeachers={false} onOpen={onOpen} />;
    case 'onCallDuty':
      return (
        <OnCallStackCard teacherNames={teacherNames(lookups, item.session.teacherIds)} bind={bind} onOpen={onOpen} />
      );
    case 'complementary': {
      const activity = lookups.complementariesById.get(item.session.activityId);
      const others = item.session.teacherIds.filter((id) => id !== teacherId);
      return (
        <ComplementaryCard
          name={activity?.name ?? MISSING}
          code={activity?.code ?? MISSING}
          color={activity?.color}
          teacherNames={teacherNames(lookups, others)}
          showTeachers={item.session.teacherIds.length > 1}
          onOpen={onOpen}
        />
      );
    }
  }
}
