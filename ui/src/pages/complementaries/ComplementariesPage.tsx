import { useMemo, useRef, useState } from 'react';
import type { ComplementaryActivityDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { useSchoolLookups } from '../../school/useSchoolLookups';
import { ListControls } from '../../widgets/ListControls';
import { EmptyState, Page } from '../../widgets/Page';
import { SortableHeader } from '../../widgets/SortableHeader';
import { useKeptColumn } from '../../widgets/useKeptColumn';
import { useListView } from '../../widgets/useListView';
import { NoMatchState } from '../common/NoMatchState';
import { ActivityRow } from './ActivityRow';
import { activitySearchText, activitySortOptions } from './complementaryRules';
import { NewActivityDialog } from './NewActivityDialog';
import { ParticipantsDialog } from './ParticipantsDialog';
import '../common/setupPages.css';
import './complementaries.css';
import { NoSchoolPage } from '../common/NoSchoolPage';

export default function ComplementariesPage() {
  const { t } = useI18n();
  const { current: school } = useSchool();
  const { teachersById } = useSchoolLookups();
  const searchTexts = useMemo(
    () =>
      new Map(
        (school?.complementaryActivities ?? []).map((activity) => [
          activity.id,
          activitySearchText(activity, school?.teachers ?? []),
        ]),
      ),
    [school?.complementaryActivities, school?.teachers],
  );
  const view = useListView<ComplementaryActivityDto>(activitySortOptions(t), (activity, query) =>
    (searchTexts.get(activity.id) ?? '').includes(query),
  );
  const [creating, setCreating] = useState(false);
  const [participants, setParticipants] = useState<{ id: string; open: boolean } | null>(null);
  const table = useRef<HTMLTableElement>(null);
  useKeptColumn(table);
  const title = t('nav.complementaries');
  const description = t('complementaries.desc');

  if (!school) return <NoSchoolPage title={title} description={description} />;

  const all = school.complementaryActivities;
  const activities = view.apply(all);
  const openCreate = () => setCreating(true);
  return (
    <Page title={title} description={description}>
      <section className="panel">
        <div className="panel-head">
          <h2 className="panel-title">{t('complementaries.add')}</h2>
          <button type="button" onClick={openCreate}>
            + {t('complementaries.newActivity')}
          </button>
        </div>
        {all.length === 0 && (
          <EmptyState
            icon="copy"
            title={t('complementaries.emptyTitle')}
            hint={t('complementaries.emptyHint')}
            action={
              <button type="button" onClick={openCreate}>
                {t('complementaries.add')}
              </button>
            }
          />
        )}
      </section>
      {all.length > 0 && (
        <section className="panel">
          <div className="panel-head list-panel-head">
            <ListControls view={view} searchPlaceholder={t('complementaries.filterPlaceholder')} />
            <span className="panel-meta">{t('common.countOf', { visible: activities.length, total: all.length })}</span>
          </div>
          {activities.length === 0 ? (
            <NoMatchState
              title={t('complementaries.noMatchTitle')}
              hint={t('complementaries.noMatchHint')}
              onClear={() => view.setQuery('')}
            />
          ) : (
            <table ref={table} className="list-table activities-table">
              <thead>
                <tr>
                  <SortableHeader view={view} sortId="code">
                    {t('common.code')}
                  </SortableHeader>
                  <SortableHeader view={view} sortId="name" className="kept-column">
                    {t('common.name')}
                  </SortableHeader>
                  <SortableHeader view={view} sortId="hours">
                    {t('complementaries.weeklyHours')}
                  </SortableHeader>
                  <th>{t('complementaries.scheduling')}</th>
                  <th>{t('complementaries.teachingLoad')}</th>
                  <th className="kept-column">{t('complementaries.participants')}</th>
                  <th aria-hidden="true" />
                </tr>
              </thead>
              <tbody>
                {activities.map((activity) => (
                  <ActivityRow
                    key={activity.id}
                    activity={activity}
                    teachersById={teachersById}
                    onOpenParticipants={() => setParticipants({ id: activity.id, open: true })}
                  />
                ))}
              </tbody>
            </table>
          )}
        </section>
      )}
      <NewActivityDialog open={creating} activities={all} teachers={school.teachers} onClose={() => setCreating(false)} />
      <ParticipantsDialog
        open={participants?.open ?? false}
        activity={all.find((activity) => activity.id === participants?.id)}
        teachers={school.teachers}
        onClose={() => setParticipants((previous) => previous && { ...previous, open: false })}
      />
    </Page>
  );
}
