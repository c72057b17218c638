import { useMemo, useState } from 'react';
import { useNavigate } from 'react-router';
import type { ClassGroupDto, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { classSearchText } from '../../school/classAssignments';
import { classDayCount } from '../../school/lessonSpread';
import { useSchool } from '../../school/SchoolProvider';
import { useFocusTarget } from '../../school/useFocusTarget';
import { useSchoolLookups } from '../../school/useSchoolLookups';
import { compareNatural } from '../../widgets/compareNatural';
import { useCursorTooltip } from '../../widgets/CursorTooltip';
import { ExpandAllToggle } from '../../widgets/ExpandAllToggle';
import { ListControls } from '../../widgets/ListControls';
import { EmptyState, Page } from '../../widgets/Page';
import { TrashIcon } from '../../widgets/TrashIcon';
import { NoMatchState } from '../common/NoMatchState';
import { useListView } from '../../widgets/useListView';
import { assignmentsFocus, teacherAssignmentCounts } from './assignmentRules';
import { ClassGroupPanel, type SchoolFacts } from './ClassGroupPanel';
import { useGroupUi } from './groupUiState';
import { ResetDialog } from './ResetDialog';
import '../common/setupPages.css';
import './assignments.css';
import { NoSchoolPage } from '../common/NoSchoolPage';

export default function AssignmentsPage() {
  const { t } = useI18n();
  const navigate = useNavigate();
  const { current: school } = useSchool();
  const { subjectsById, teachersById } = useSchoolLookups();
  const { focusId, focusRef } = useFocusTarget();
  const { bind, tooltip } = useCursorTooltip();
  const searchTexts = useMemo(
    () => classSearchText(school?.classGroups ?? [], school?.electives ?? [], subjectsById, teachersById),
    [school?.classGroups, school?.electives, subjectsById, teachersById],
  );
  const view = useListView<ClassGroupDto>(
    [{ id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.name, b.name) }],
    (group, query) => (searchTexts.get(group.id) ?? '').includes(query),
  );
  const [expanded, setExpanded] = useState<ReadonlySet<Uuid>>(new Set());
  const { uiOf, updater } = useGroupUi();
  const [resetOpen, setResetOpen] = useState(false);

  // The first time the page is shown with a school, a focus link opens its
  // target: a class group, or the participants of a block, filtered to it.
  const [started, setStarted] = useState(false);
  if (!started && school) {
    setStarted(true);
    const focus = assignmentsFocus(school, focusId);
    if (focus?.block) {
      view.setQuery(focus.block.name);
      setExpanded(new Set(focus.block.participatingClassGroupIds));
    } else if (focus) {
      setExpanded(new Set([focus.classGroupId]));
    }
  }

  const title = t('nav.assignments');
  const description = t('assignments.desc');
  if (!school) return <NoSchoolPage title={title} description={description} />;

  if (school.classGroups.length === 0 || school.subjects.length === 0) {
    const noClasses = school.classGroups.length === 0;
    const noSubjects = school.subjects.length === 0;
    return (
      <Page title={title} description={description}>
        <section className="panel">
          <EmptyState
            icon="clipboard"
            title={t('assignments.addFirstTitle')}
            hint={t('assignments.addFirstHint')}
            action={
              <div className="form-row">
                {noClasses && (
                  <button type="button" onClick={() => navigate('/classes')}>
                    {t('assignments.goClasses')}
                  </button>
                )}
                {noSubjects && (
                  <button type="button" className={noClasses ? 'outline' : undefined} onClick={() => navigate('/subjects')}>
                    {t('assignments.goSubjects')}
                  </button>
                )}
              </div>
            }
          />
        </section>
      </Page>
    );
  }

  const groups = view.apply(school.classGroups);
  const { classCount, electiveCount } = teacherAssignmentCounts(school);
  const anyExpanded = groups.some((group) => expanded.has(group.id));
  const focusTarget = assignmentsFocus(school, focusId)?.classGroupId;
  const facts: SchoolFacts = {
    school,
    subjectsById,
    classDays: classDayCount(school.bellSchedule),
    capacity: school.bellSchedule.filter((slot) => slot.kind === 'Class').length,
    teacherOptions: school.teachers.map((teacher) => ({ id: teacher.id, label: teacher.fullName })),
    tooltipBind: bind,
  };
  const toggle = (id: Uuid) =>
    setExpanded((previous) => {
      const next = new Set(previous);
      if (!next.delete(id)) next.add(id);
      return next;
    });

  return (
    <Page title={title} description={description}>
      <section className="panel">
        <div className="panel-head list-panel-head">
          <ListControls view={view} searchPlaceholder={t('assignments.filterPlaceholder')} />
          <span className="panel-head-aside">
            {classCount + electiveCount > 0 && (
              <button type="button" className="danger" onClick={() => setResetOpen(true)}>
                <TrashIcon />
                {t('assignments.clearAll')}
              </button>
            )}
            {groups.length > 1 && (
              <ExpandAllToggle
                expanded={anyExpanded}
                onToggle={() => setExpanded(anyExpanded ? new Set() : new Set(groups.map((group) => group.id)))}
              />
            )}
          </span>
        </div>
        {groups.length === 0 && (
          <NoMatchState icon="clipboard" title={t('classes.noMatchTitle')} hint={t('classes.noMatchHint')} onClear={() => view.setQuery('')} />
        )}
      </section>
      {groups.map((group) => (
        <ClassGroupPanel
          key={group.id}
          group={group}
          facts={facts}
          collapsed={!expanded.has(group.id)}
          onToggle={() => toggle(group.id)}
          ui={uiOf(group.id)}
          onUi={updater(group.id)}
          rootRef={group.id === focusTarget ? focusRef : undefined}
        />
      ))}
      <ResetDialog
        open={resetOpen}
        classCount={classCount}
        electiveCount={electiveCount}
        onClose={() => setResetOpen(false)}
      />
      {tooltip}
    </Page>
  );
}
