import { useMemo, useState } from 'react';
import type { ClassGroupDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { useSchoolLookups } from '../../school/useSchoolLookups';
import { ListControls } from '../../widgets/ListControls';
import { EmptyState, Page } from '../../widgets/Page';
import { SortableHeader } from '../../widgets/SortableHeader';
import { NoMatchState } from '../common/NoMatchState';
import { useListView } from '../../widgets/useListView';
import { ClassRow } from './ClassRow';
import { NewClassDialog } from './NewClassDialog';
import { SlotBlockDialog } from './SlotBlockDialog';
import { classMatches, classSortOptions } from './classFigures';
import '../common/setupPages.css';
import './classes.css';
import { NoSchoolPage } from '../common/NoSchoolPage';

export default function ClassesPage() {
  const { t } = useI18n();
  const { current: school } = useSchool();
  const { subjectsById } = useSchoolLookups();
  const view = useListView<ClassGroupDto>(classSortOptions(t), (group, query) =>
    classMatches(group, query, subjectsById),
  );
  const [creating, setCreating] = useState(false);
  const [blocking, setBlocking] = useState<{ id: string; open: boolean } | null>(null);

  const roomOptions = useMemo(
    () =>
      (school?.rooms ?? [])
        .filter((room) => room.subjectIds.length === 0)
        .map((room) => ({ id: room.id, label: t('classes.preferredRoomOption', { name: room.name, capacity: room.capacity }) })),
    [school?.rooms, t],
  );

  if (!school) return <NoSchoolPage title={t('classes.title')} description={t('classes.desc')} />;

  const groups = view.apply(school.classGroups);
  const blockingGroup = blocking ? school.classGroups.find((group) => group.id === blocking.id) : undefined;
  const openCreate = () => setCreating(true);

  return (
    <Page title={t('classes.title')} description={t('classes.desc')}>
      <section className="panel">
        <div className="panel-head">
          <h2 className="panel-title">{t('classes.add')}</h2>
          <button type="button" onClick={openCreate}>
            + {t('classes.newClass')}
          </button>
        </div>
        {school.classGroups.length === 0 ? (
          <EmptyState
            icon="users"
            title={t('classes.emptyTitle')}
            hint={t('classes.emptyHint')}
            action={
              <button type="button" onClick={openCreate}>
                {t('classes.add')}
              </button>
            }
          />
        ) : (
          <>
            <div className="panel-head list-panel-head">
              <ListControls view={view} searchPlaceholder={t('classes.filterPlaceholder')} />
              <span className="panel-meta">
                {t('common.countOf', { visible: groups.length, total: school.classGroups.length })}
              </span>
            </div>
            {groups.length === 0 ? (
              <NoMatchState title={t('classes.noMatchTitle')} hint={t('classes.noMatchHint')} onClear={() => view.setQuery('')} />
            ) : (
              <table className="list-table classes-table">
                <thead>
                  <tr>
                    <SortableHeader view={view} sortId="name" style={{ minWidth: 150 }}>
                      {t('common.name')}
                    </SortableHeader>
                    <SortableHeader view={view} sortId="students">
                      {t('classes.students')}
                    </SortableHeader>
                    <th>{t('classes.preferredRoom')}</th>
                    <SortableHeader view={view} sortId="subjects">
                      {t('classes.subjectsRequired')}
                    </SortableHeader>
                    <th>{t('classes.available')}</th>
                    <th aria-hidden="true" />
                  </tr>
                </thead>
                <tbody>
                  {groups.map((group) => (
                    <ClassRow
                      key={group.id}
                      group={group}
                      school={school}
                      subjectsById={subjectsById}
                      roomOptions={roomOptions}
                      onOpenBlocks={() => setBlocking({ id: group.id, open: true })}
                    />
                  ))}
                </tbody>
              </table>
            )}
          </>
        )}
      </section>
      <NewClassDialog open={creating} onClose={() => setCreating(false)} />
      <SlotBlockDialog
        open={blocking?.open ?? false}
        group={blockingGroup}
        school={school}
        onClose={() => setBlocking((previous) => previous && { ...previous, open: false })}
      />
    </Page>
  );
}
