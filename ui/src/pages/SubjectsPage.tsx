import { useEffect, useMemo, useRef, useState } from 'react';
import { commandClient } from '../commands/commandClient';
import type { SchoolDetail, SubjectDto, Uuid } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { foldSearchText } from '../text/foldSearchText';
import {
  CollapsibleGroup,
  EmptyState,
  ExpandAllToggle,
  ListControls,
  NoSchoolState,
  Page,
  compareNatural,
  useListView,
  type SortOption,
} from '../widgets';
import { CreatePanel } from './common/listParts';
import { useSchoolCommand } from './common/useSchoolCommand';
import { SubjectCreateDialog, type NewSubject } from './subjects/SubjectCreateDialog';
import { SubjectTable, type SubjectTableContext } from './subjects/SubjectTable';
import { groupKeyOf, roomsBySubject, subjectGroups } from './subjects/subjectGroups';
import { useRowFlash } from './subjects/useRowFlash';
import './subjects/subjects.css';

function tableContext(school: SchoolDetail): SubjectTableContext {
  return {
    school,
    departmentOptions: school.departments.map((department) => ({ id: department.id, label: department.name })),
    roomOptions: school.rooms.map((room) => ({ id: room.id, label: room.name })),
    roomsById: new Map(school.rooms.map((room) => [room.id, room])),
    roomsBySubject: roomsBySubject(school),
  };
}

// Collapsed groups belong to one school: when another school becomes
// current, every group it has at that moment starts collapsed.
interface Collapsed {
  schoolId: Uuid;
  keys: ReadonlySet<string>;
}

function SubjectGroups({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const root = useRef<HTMLDivElement>(null);
  const [dialogOpen, setDialogOpen] = useState(false);
  const sortOptions: SortOption<SubjectDto>[] = [
    { id: 'code', label: t('common.code'), compare: (a, b) => compareNatural(a.code, b.code) },
    { id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.name, b.name) },
  ];
  const view = useListView(
    sortOptions,
    (subject, folded) => foldSearchText(subject.name).includes(folded) || foldSearchText(subject.code).includes(folded),
  );

  const groups = useMemo(() => subjectGroups(school), [school]);
  const context = useMemo(() => tableContext(school), [school]);
  const [collapsed, setCollapsed] = useState<Collapsed>(() => ({
    schoolId: school.id,
    keys: new Set(groups.map((group) => group.key)),
  }));
  if (collapsed.schoolId !== school.id) {
    setCollapsed({ schoolId: school.id, keys: new Set(groups.map((group) => group.key)) });
  }
  const setKeys = (change: (keys: Set<string>) => void) =>
    setCollapsed((state) => {
      const keys = new Set(state.keys);
      change(keys);
      return { ...state, keys };
    });

  // The subject a creation is waiting for: the first one whose id was not
  // known before the command ran.
  const knownBeforeCreate = useRef<ReadonlySet<Uuid> | null>(null);
  const { flashingId, flash } = useRowFlash(root);
  useEffect(() => {
    const known = knownBeforeCreate.current;
    if (!known) return;
    const created = school.subjects.find((subject) => !known.has(subject.id));
    if (!created) return;
    knownBeforeCreate.current = null;
    const key = groupKeyOf(school, created);
    setKeys((keys) => keys.delete(key));
    flash(created.id);
  }, [school, flash]);

  const create = async (subject: NewSubject) => {
    knownBeforeCreate.current = new Set(school.subjects.map((existing) => existing.id));
    const created = await run((schoolId) =>
      commandClient.createSubject(schoolId, subject.name, subject.code, subject.color, subject.departmentId),
    );
    if (!created) knownBeforeCreate.current = null;
    return created;
  };

  const shown = groups.map((group) => ({ group, visible: view.apply(group.subjects) }));
  const visibleCount = shown.reduce((sum, { visible }) => sum + visible.length, 0);
  const isOpen = (key: string, visible: number) => (view.isFiltering ? visible > 0 : !collapsed.keys.has(key));
  const anyOpen = shown.some(({ group, visible }) => isOpen(group.key, visible.length));

  return (
    <div className="subjects-body" ref={root}>
      <CreatePanel
        title={t('subjects.add')}
        newLabel={t('subjects.newSubject')}
        onNew={() => setDialogOpen(true)}
        empty={
          school.subjects.length === 0
            ? { icon: 'book', title: t('subjects.emptyTitle'), hint: t('subjects.emptyHint') }
            : null
        }
      />
      {school.subjects.length > 0 && (
        <>
          <section className="panel subjects-toolbar">
            <ListControls view={view} searchPlaceholder={t('subjects.filterPlaceholder')} />
            {view.isFiltering ? (
              <span className="panel-meta">
                {t('common.countOf', { visible: visibleCount, total: school.subjects.length })}
              </span>
            ) : (
              school.departments.length > 0 && (
                <ExpandAllToggle
                  expanded={anyOpen}
                  onToggle={() =>
                    setKeys((keys) => {
                      for (const { group } of shown) {
                        if (anyOpen) keys.add(group.key);
                        else keys.delete(group.key);
                      }
                    })
                  }
                />
              )
            )}
          </section>
          {shown.map(({ group, visible }) => (
            <CollapsibleGroup
              key={group.key}
              title={group.title ?? t('subjects.unassigned')}
              meta={
                view.isFiltering
                  ? t('common.countOf', { visible: visible.length, total: group.subjects.length })
                  : group.subjects.length === 1
                    ? t('subjects.countOne')
                    : t('subjects.countMany', { count: group.subjects.length })
              }
              collapsed={!isOpen(group.key, visible.length)}
              onToggle={() => {
                if (view.isFiltering) return;
                setKeys((keys) => (keys.has(group.key) ? keys.delete(group.key) : keys.add(group.key)));
              }}
            >
              {group.subjects.length === 0 ? (
                <EmptyState compact title={t('subjects.emptyDeptTitle')} hint={t('subjects.emptyDeptHint')} />
              ) : (
                <SubjectTable subjects={visible} view={view} context={context} flashId={flashingId} />
              )}
            </CollapsibleGroup>
          ))}
        </>
      )}
      <SubjectCreateDialog
        open={dialogOpen}
        school={school}
        departmentOptions={context.departmentOptions}
        onClose={() => setDialogOpen(false)}
        onCreate={create}
      />
    </div>
  );
}

export default function SubjectsPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  return (
    <Page title={t('nav.subjects')} description={t('subjects.desc')}>
      {current ? <SubjectGroups school={current} /> : <NoSchoolState />}
    </Page>
  );
}
