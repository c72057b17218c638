import { useMemo, useState } from 'react';
import { commandClient } from '../commands/commandClient';
import type { RoomDto, SchoolDetail, Uuid } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { foldSearchText } from '../text/foldSearchText';
import {
  EditableNumber,
  EditableText,
  NoSchoolState,
  Page,
  SortableHeader,
  TagSelect,
  compareNatural,
  useListView,
  type SelectOption,
  type SortOption,
} from '../widgets';
import { RoomCreateDialog, type NewRoom } from './rooms/RoomCreateDialog';
import { CreatePanel, ListPanel } from './common/listParts';
import { RemoveButton } from './common/RemoveButton';
import { savedOrFail, useConfirmedRemoval, useSchoolCommand } from './common/useSchoolCommand';

function RoomRow({ room, subjectOptions }: { room: RoomDto; subjectOptions: SelectOption[] }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const remove = useConfirmedRemoval();
  const setSubjects = (subjectIds: Uuid[]) =>
    void run((schoolId) => commandClient.setRoomSubjects(schoolId, room.id, subjectIds));
  return (
    <tr>
      <td>
        <EditableText
          value={room.name}
          onSave={(newName) =>
            savedOrFail(run((schoolId) => commandClient.renameRoom(schoolId, room.id, newName)), 'rename failed')
          }
        />
      </td>
      <td>
        <EditableNumber
          value={room.capacity}
          min={1}
          onSave={(capacity) =>
            savedOrFail(
              run((schoolId) => commandClient.setRoomCapacity(schoolId, room.id, capacity)),
              'capacity failed',
            )
          }
        />
      </td>
      <td>
        <TagSelect
          options={subjectOptions}
          selectedIds={room.subjectIds}
          emptyLabel={t('rooms.generalPurpose')}
          addLabel={t('rooms.addSubject')}
          searchPlaceholder={t('rooms.searchSubjects')}
          onAdd={(id) => setSubjects([...room.subjectIds, id])}
          onRemove={(id) => setSubjects(room.subjectIds.filter((other) => other !== id))}
        />
      </td>
      <td className="setup-action-cell">
        <RemoveButton
          label={t('common.removeAria', { name: room.name })}
          onClick={() =>
            remove({
              name: room.name,
              command: (schoolId) => commandClient.removeRoom(schoolId, room.id),
              doneText: t('rooms.deletedToast'),
            })
          }
        />
      </td>
    </tr>
  );
}

function RoomList({ school, subjectOptions }: { school: SchoolDetail; subjectOptions: SelectOption[] }) {
  const { t } = useI18n();
  const subjectNames = useMemo(
    () => new Map(school.subjects.map((subject) => [subject.id, foldSearchText(subject.name)])),
    [school],
  );
  const sortOptions: SortOption<RoomDto>[] = [
    { id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.name, b.name) },
    { id: 'capacity', label: t('rooms.capacity'), compare: (a, b) => a.capacity - b.capacity },
    {
      id: 'specialisation',
      label: t('rooms.specialisation'),
      compare: (a, b) => a.subjectIds.length - b.subjectIds.length,
    },
  ];
  const view = useListView(
    sortOptions,
    (room, folded) =>
      foldSearchText(room.name).includes(folded) ||
      room.subjectIds.some((id) => subjectNames.get(id)?.includes(folded) ?? false),
  );
  const shown = view.apply(school.rooms);
  return (
    <ListPanel
      view={view}
      placeholder={t('rooms.filterPlaceholder')}
      visible={shown.length}
      total={school.rooms.length}
      noMatch={{ icon: 'door', title: t('rooms.noMatchTitle'), hint: t('rooms.noMatchHint') }}
    >
      <table className="list-table">
        <thead>
          <tr>
            <SortableHeader view={view} sortId="name">
              {t('common.name')}
            </SortableHeader>
            <SortableHeader view={view} sortId="capacity" style={{ width: 140 }}>
              {t('rooms.capacity')}
            </SortableHeader>
            <SortableHeader view={view} sortId="specialisation">
              {t('rooms.specialisation')}
            </SortableHeader>
            <th className="setup-action-cell" style={{ width: 36 }} aria-hidden="true" />
          </tr>
        </thead>
        <tbody>
          {shown.map((room) => (
            <RoomRow key={room.id} room={room} subjectOptions={subjectOptions} />
          ))}
        </tbody>
      </table>
    </ListPanel>
  );
}

function Rooms({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [dialogOpen, setDialogOpen] = useState(false);
  const subjectOptions = useMemo(
    () => school.subjects.map((subject) => ({ id: subject.id, label: subject.name })),
    [school],
  );
  const create = (room: NewRoom) =>
    run((schoolId) => commandClient.addRoom(schoolId, room.name, room.capacity, room.subjectIds));
  return (
    <>
      <CreatePanel
        title={t('rooms.add')}
        newLabel={t('rooms.newRoom')}
        onNew={() => setDialogOpen(true)}
        empty={
          school.rooms.length === 0
            ? { icon: 'door', title: t('rooms.emptyTitle'), hint: t('rooms.emptyHint') }
            : null
        }
      />
      {school.rooms.length > 0 && <RoomList school={school} subjectOptions={subjectOptions} />}
      <RoomCreateDialog
        open={dialogOpen}
        subjectOptions={subjectOptions}
        onClose={() => setDialogOpen(false)}
        onCreate={create}
      />
    </>
  );
}

export default function RoomsPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  return (
    <Page title={t('nav.rooms')} description={t('rooms.desc')}>
      {current ? <Rooms school={current} /> : <NoSchoolState />}
    </Page>
  );
}
