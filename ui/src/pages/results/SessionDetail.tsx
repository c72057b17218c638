import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { classNames, MISSING, teacherName, teacherNames, teachingText } from './names';
import type { GridItem } from './rosterGrid';
import { timeRange } from './RosterGrid';

export const DIALOG_EXIT_MS = 170;

// The head every dialog of the page shares: eyebrow, title, an optional
// slot line and the close button.
export function DialogHead({
  eyebrow,
  title,
  slot,
  onClose,
}: {
  eyebrow?: string;
  title: string;
  slot?: string;
  onClose(): void;
}) {
  const { t } = useI18n();
  return (
    <div className="detail-dialog-head">
      <div>
        {eyebrow && <div className="eyebrow">{eyebrow}</div>}
        <h2 className="detail-dialog-title">
          {title}
        </h2>
        {slot && <div className="detail-dialog-slot">{slot}</div>}
      </div>
      <button type="button" className="icon detail-dialog-close" aria-label={t('common.closeAria')} onClick={onClose}>
        ×
      </button>
    </div>
  );
}

function Section({ title, children }: { title?: string; children: ReactNode }) {
  return (
    <section className="detail-dialog-section">
      {title && <h3 className="results-detail-heading eyebrow">{title}</h3>}
      {children}
    </section>
  );
}

const NameList = ({ names }: { names: readonly string[] }) => (
  <ul className="results-detail-names">
    {names.map((name, index) => (
      <li key={index}>{name}</li>
    ))}
  </ul>
);

// What a click on a card shows: the session, the duty or the block in
// detail. The item stays shown while the dialog plays its exit.
export function SessionDetail({
  item,
  open,
  lookups,
  onClose,
}: {
  item: GridItem | null;
  open: boolean;
  lookups: SchoolLookups;
  onClose(): void;
}) {
  const { t } = useI18n();
  if (!item) return null;
  const slot = `${t(`day.${item.slot.dayOfWeek}`)} · ${timeRange(item.slot.start, item.slot.end)}`;
  const head = (eyebrow: string, title: string) => (
    <DialogHead eyebrow={eyebrow} title={title} slot={slot} onClose={onClose} />
  );

  let content: ReactNode;
  switch (item.kind) {
    case 'regular': {
      const { assignment } = item;
      const group = lookups.classesById.get(assignment.classGroupId);
      const room = lookups.roomsById.get(assignment.roomId);
      const students = group && t('common.studentsCount', { count: group.numberOfStudents });
      const capacity = room && t('common.capacityAbbr', { count: room.capacity });
      const rows: [string, string][] = [
        [t('common.class'), group ? `${group.name} · ${students}` : MISSING],
        [t('common.teacher'), teacherName(lookups, assignment.teacherId)],
      ];
      if (assignment.coTeacherId) rows.push([t('common.coTeacher'), teacherName(lookups, assignment.coTeacherId)]);
      rows.push([t('common.room'), room ? `${room.name} · ${capacity}` : MISSING]);
      content = (
        <>
          {head(
            t('results.session'),
            lookups.subjectsById.get(assignment.subjectId)?.name ?? t('results.unknownSubject'),
          )}
          <Section>
            <dl className="results-detail-rows">
              {rows.map(([label, value]) => (
                <div key={label}>
                  <dt>{label}</dt>
                  <dd>{value}</dd>
                </div>
              ))}
            </dl>
          </Section>
        </>
      );
      break;
    }
    case 'onCall':
    case 'onCallDuty': {
      const count = item.session.teacherIds.length;
      content = (
        <>
          {head(
            t('results.onCallDuty'),
            count === 1 ? t('results.teachersOnCallOne') : t('results.teachersOnCallMany', { count }),
          )}
          <Section title={t('results.teachersReserved')}>
            <NameList names={teacherNames(lookups, item.session.teacherIds)} />
          </Section>
        </>
      );
      break;
    }
    case 'complementary':
      content = (
        <>
          {head(
            t('results.complementaryLabel'),
            lookups.complementariesById.get(item.session.activityId)?.name ?? MISSING,
          )}
          <Section title={t('results.participatingTeachers')}>
            <NameList names={teacherNames(lookups, item.session.teacherIds)} />
          </Section>
        </>
      );
      break;
    case 'electiveClass':
    case 'electiveSubject': {
      const { session } = item;
      content = (
        <>
          {head(t('results.electiveBlock'), lookups.electivesById.get(session.blockId)?.name ?? MISSING)}
          <Section title={t('results.participatingClasses')}>
            <NameList names={classNames(lookups, session.participatingClassGroupIds)} />
          </Section>
          <Section title={t('electives.subjectsInBlock')}>
            <table className="results-detail-table">
              <thead>
                <tr>
                  <th scope="col">{t('common.subject')}</th>
                  <th scope="col">{t('common.teacher')}</th>
                  <th scope="col">{t('common.room')}</th>
                </tr>
              </thead>
              <tbody>
                {session.subjectSessions.map((subject, index) => (
                  <tr key={index}>
                    <td>{lookups.subjectsById.get(subject.subjectId)?.name ?? MISSING}</td>
                    <td>{teachingText(lookups, subject.teacherId, subject.coTeacherId)}</td>
                    <td>{lookups.roomsById.get(subject.roomId)?.name ?? MISSING}</td>
                  </tr>
                ))}
              </tbody>
            </table>
          </Section>
        </>
      );
      break;
    }
  }

  return (
    <Modal open={open} onClose={onClose} className="detail-dialog results-detail" exitMs={DIALOG_EXIT_MS}>
      {content}
    </Modal>
  );
}
