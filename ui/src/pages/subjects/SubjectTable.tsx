import { commandClient } from '../../commands/commandClient';
import type { RoomDto, SchoolDetail, SubjectDto, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { subjectDeleteImpact } from '../../school/deleteImpact';
import {
  EditableText,
  SortableHeader,
  SubjectColorPicker,
  TagSelect,
  type ListView,
  type SelectOption,
} from '../../widgets';
import { DepartmentSelect } from '../common/listParts';
import { RemoveButton } from '../common/RemoveButton';
import { savedOrFail, useConfirmedRemoval, useSchoolCommand } from '../common/useSchoolCommand';

// What every group's table reads from the school, computed once per school
// record for all of them.
export interface SubjectTableContext {
  school: SchoolDetail;
  departmentOptions: SelectOption[];
  roomOptions: SelectOption[];
  roomsById: ReadonlyMap<Uuid, RoomDto>;
  roomsBySubject: ReadonlyMap<Uuid, Uuid[]>;
}

function SubjectRow({
  subject,
  context,
  flashing,
}: {
  subject: SubjectDto;
  context: SubjectTableContext;
  flashing: boolean;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const remove = useConfirmedRemoval();
  const { school, departmentOptions, roomOptions, roomsById, roomsBySubject } = context;

  const setRoomSubjects = (roomId: Uuid, change: (subjectIds: Uuid[]) => Uuid[]) => {
    const room = roomsById.get(roomId);
    if (room) void run((schoolId) => commandClient.setRoomSubjects(schoolId, roomId, change(room.subjectIds)));
  };

  return (
    <tr data-subject-id={subject.id} className={flashing ? 'is-row-flash' : undefined}>
      <td>
        <span className="subject-code-cell">
          <SubjectColorPicker
            value={subject.color}
            ariaLabel={t('subjects.changeColorFor', { name: subject.name })}
            onChange={(color) => void run((schoolId) => commandClient.setSubjectColor(schoolId, subject.id, color))}
          />
          <EditableText
            value={subject.code.toUpperCase()}
            className="subject-code mono"
            onSave={(code) =>
              savedOrFail(
                run((schoolId) => commandClient.setSubjectCode(schoolId, subject.id, code)),
                'code update failed',
              )
            }
          />
        </span>
      </td>
      <td>
        <EditableText
          value={subject.name}
          onSave={(newName) =>
            savedOrFail(run((schoolId) => commandClient.renameSubject(schoolId, subject.id, newName)), 'rename failed')
          }
        />
      </td>
      <td>
        <DepartmentSelect
          options={departmentOptions}
          value={subject.departmentId}
          onChange={(departmentId) =>
            void run((schoolId) => commandClient.setSubjectDepartment(schoolId, subject.id, departmentId))
          }
        />
      </td>
      <td>
        <TagSelect
          options={roomOptions}
          selectedIds={roomsBySubject.get(subject.id) ?? []}
          emptyLabel={t('subjects.anyRoom')}
          addLabel={t('subjects.addRoom')}
          searchPlaceholder={t('subjects.searchRooms')}
          onAdd={(roomId) => setRoomSubjects(roomId, (subjectIds) => [...subjectIds, subject.id])}
          onRemove={(roomId) => setRoomSubjects(roomId, (subjectIds) => subjectIds.filter((id) => id !== subject.id))}
        />
      </td>
      <td className="setup-action-cell">
        <RemoveButton
          label={t('common.removeAria', { name: subject.name })}
          onClick={() =>
            remove({
              name: subject.name,
              details: subjectDeleteImpact(school, subject.id, t),
              command: (schoolId) => commandClient.removeSubject(schoolId, subject.id),
              doneText: t('subjects.deletedToast'),
            })
          }
        />
      </td>
    </tr>
  );
}

// The table of one group; the sort of the page's list view applies inside
// each group.
export function SubjectTable({
  subjects,
  view,
  context,
  flashId,
}: {
  subjects: readonly SubjectDto[];
  view: ListView<SubjectDto>;
  context: SubjectTableContext;
  flashId: Uuid | null;
}) {
  const { t } = useI18n();
  return (
    <table className="list-table subject-table">
      <colgroup>
        <col style={{ width: 100 }} />
        <col style={{ width: 280 }} />
        <col style={{ width: 200 }} />
        <col />
        <col style={{ width: 64 }} />
      </colgroup>
      <thead>
        <tr>
          <SortableHeader view={view} sortId="code">
            {t('common.code')}
          </SortableHeader>
          <SortableHeader view={view} sortId="name">
            {t('common.name')}
          </SortableHeader>
          <th>{t('common.department')}</th>
          <th>{t('subjects.roomRequirement')}</th>
          <th className="setup-action-cell" aria-hidden="true" />
        </tr>
      </thead>
      <tbody>
        {subjects.map((subject) => (
          <SubjectRow key={subject.id} subject={subject} context={context} flashing={subject.id === flashId} />
        ))}
      </tbody>
    </table>
  );
}
