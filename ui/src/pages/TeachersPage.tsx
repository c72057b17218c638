import { useMemo, useRef, useState } from 'react';
import { commandClient } from '../commands/commandClient';
import type { SchoolDetail, TurnDto, Uuid } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import { teacherDeleteImpact } from '../school/deleteImpact';
import { useSchool } from '../school/SchoolProvider';
import { useFocusTarget } from '../school/useFocusTarget';
import { validationText } from '../school/validationMessage';
import { foldSearchText } from '../text/foldSearchText';
import {
  NoSchoolState,
  Page,
  SortableHeader,
  compareNatural,
  useCursorTooltip,
  useListView,
  type SelectOption,
  type SortOption,
} from '../widgets';
import { AddPanel, EmptyListPanel, ListPanel } from './common/listParts';
import { savedOrFail, useConfirmedRemoval, useSchoolCommand } from './common/useSchoolCommand';
import { AvoidanceDialog } from './teachers/AvoidanceDialog';
import type { DailyMinimum } from './teachers/LoadCell';
import { TeacherAddForm } from './teachers/TeacherAddForm';
import { teacherFigures } from './teachers/teacherFigures';
import { TeacherRow, type TeacherRowActions } from './teachers/TeacherRow';
import { reuseRowModels, rowModel, type TeacherRowModel } from './teachers/teacherRowModel';
import { useDailyMinimumWarnings } from './teachers/useDailyMinimumWarnings';
import { WorkloadDialog } from './teachers/WorkloadDialog';
import './teachers/teachers.css';

// A list of records rebuilt only when their ids or names change, so that
// the rows it is handed to are not drawn again for other changes.
function useNamedList<T extends { id: Uuid; name: string }, R>(
  records: readonly T[],
  build: (records: readonly T[]) => R,
): R {
  const signature = records.map((record) => `${record.id}\u0000${record.name}`).join('\u0001');
  const latest = useRef(records);
  latest.current = records;
  // The signature alone decides when the list is built again (see above).
  // eslint-disable-next-line react-hooks/exhaustive-deps
  return useMemo(() => build(latest.current), [signature]);
}

const departmentOptionsOf = (departments: readonly { id: Uuid; name: string }[]): SelectOption[] =>
  departments.map((department) => ({ id: department.id, label: department.name }));

function TeacherList({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const remove = useConfirmedRemoval();
  const { bind, tooltip } = useCursorTooltip();
  const { focusId, focusRef } = useFocusTarget();
  const [workloadOf, setWorkloadOf] = useState<Uuid | null>(null);
  const [avoidancesOf, setAvoidancesOf] = useState<Uuid | null>(null);
  const warnings = useDailyMinimumWarnings(school);

  const departmentOptions = useNamedList(school.departments, departmentOptionsOf);
  const turns = useNamedList<TurnDto, readonly TurnDto[]>(school.turns, (list) => list);
  const { enabled, minimum } = school.rosteringObjectives.minDailyTeachingSlots;
  const dailyMinimum = useMemo<DailyMinimum>(() => ({ enabled, minimum: minimum ?? 0 }), [enabled, minimum]);

  const previousModels = useRef(new Map<Uuid, TeacherRowModel>());
  const models = useMemo(() => {
    const figures = teacherFigures(school);
    const fresh = school.teachers.map((teacher) => {
      const warning = warnings.get(teacher.id);
      return rowModel(teacher, figures.get(teacher.id)!, warning ? validationText(t, school, warning) : null);
    });
    const reused = reuseRowModels(previousModels.current, fresh);
    previousModels.current = new Map(reused.map((model) => [model.id, model]));
    return reused;
  }, [school, warnings, t]);

  // The school as the actions last saw it: they stay the same objects while
  // the school changes, and read it only when used.
  const latestSchool = useRef(school);
  latestSchool.current = school;
  const actions = useMemo<TeacherRowActions>(
    () => ({
      rename: (teacherId, newName) =>
        savedOrFail(run((schoolId) => commandClient.renameTeacher(schoolId, teacherId, newName)), 'rename failed'),
      setIdCard: (teacherId, idCard) =>
        savedOrFail(run((schoolId) => commandClient.setTeacherIdCard(schoolId, teacherId, idCard)), 'id card failed'),
      setDepartment: (teacherId, departmentId) =>
        void run((schoolId) => commandClient.setTeacherDepartment(schoolId, teacherId, departmentId)),
      setOnCall: (teacherId, turnId, count) =>
        void run((schoolId) => commandClient.setTeacherTurnOnCall(schoolId, teacherId, turnId, count)),
      remove: (teacherId) => {
        const current = latestSchool.current;
        const teacher = current.teachers.find((candidate) => candidate.id === teacherId);
        if (!teacher) return;
        void remove({
          name: teacher.fullName,
          details: teacherDeleteImpact(current, teacherId, t),
          command: (schoolId) => commandClient.removeTeacher(schoolId, teacherId),
          doneText: t('teachers.deletedToast'),
        });
      },
      openWorkload: (teacherId) => {
        // The dialog opens with nothing of the page keeping the focus.
        (document.activeElement as HTMLElement | null)?.blur?.();
        setWorkloadOf(teacherId);
      },
      openAvoidances: setAvoidancesOf,
    }),
    [run, remove, t],
  );

  const departmentNames = useMemo(
    () => new Map(school.departments.map((department) => [department.id, department.name])),
    [school.departments],
  );
  const departmentOf = (model: TeacherRowModel) =>
    model.departmentId === null ? '' : (departmentNames.get(model.departmentId) ?? '');
  const sortOptions: SortOption<TeacherRowModel>[] = [
    { id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.fullName, b.fullName) },
    { id: 'idCard', label: t('teachers.idCard'), compare: (a, b) => compareNatural(a.idCard, b.idCard) },
    {
      id: 'department',
      label: t('common.department'),
      compare: (a, b) => compareNatural(departmentOf(a), departmentOf(b)),
    },
    { id: 'load', label: t('teachers.load'), compare: (a, b) => a.total - b.total },
  ];
  const view = useListView(
    sortOptions,
    (model, folded) =>
      foldSearchText(model.fullName).includes(folded) ||
      foldSearchText(model.idCard).includes(folded) ||
      foldSearchText(departmentOf(model)).includes(folded),
  );
  const shown = view.apply(models);

  const workloadTeacher = school.teachers.find((teacher) => teacher.id === workloadOf);
  const avoidanceTeacher = school.teachers.find((teacher) => teacher.id === avoidancesOf);
  return (
    <>
      <ListPanel
        view={view}
        placeholder={t('teachers.filterPlaceholder')}
        visible={shown.length}
        total={models.length}
        noMatch={{ icon: 'user', title: t('teachers.noMatchTitle'), hint: t('teachers.noMatchHint') }}
      >
        <table className="list-table teacher-table">
          <thead>
            <tr>
              <SortableHeader view={view} sortId="name">
                {t('common.name')}
              </SortableHeader>
              <SortableHeader view={view} sortId="load">
                {t('teachers.load')}
              </SortableHeader>
              <th title={t('teachers.onCallHint')}>{t('teachers.onCall')}</th>
              <SortableHeader view={view} sortId="idCard">
                {t('teachers.id')}
              </SortableHeader>
              <SortableHeader view={view} sortId="department">
                {t('common.department')}
              </SortableHeader>
              <th>{t('teachers.avoid')}</th>
              <th className="setup-action-cell" style={{ width: 36 }} aria-hidden="true" />
            </tr>
          </thead>
          <tbody>
            {shown.map((model) => (
              <TeacherRow
                key={model.id}
                model={model}
                departmentOptions={departmentOptions}
                turns={turns}
                dailyMinimum={dailyMinimum}
                bind={bind}
                actions={actions}
                focusRef={model.id === focusId ? focusRef : undefined}
              />
            ))}
          </tbody>
        </table>
      </ListPanel>
      {tooltip}
      {workloadTeacher && (
        <WorkloadDialog school={school} teacher={workloadTeacher} onClose={() => setWorkloadOf(null)} />
      )}
      {avoidanceTeacher && (
        <AvoidanceDialog school={school} teacher={avoidanceTeacher} onClose={() => setAvoidancesOf(null)} />
      )}
    </>
  );
}

export default function TeachersPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  const nameField = useRef<HTMLInputElement>(null);
  return (
    <Page title={t('nav.teachers')} description={t('teachers.desc')}>
      {!current ? (
        <NoSchoolState />
      ) : (
        <>
          <AddPanel title={t('teachers.add')}>
            <TeacherAddForm teachers={current.teachers} nameRef={nameField} />
          </AddPanel>
          {current.teachers.length === 0 ? (
            <EmptyListPanel
              icon="user"
              title={t('teachers.emptyTitle')}
              hint={t('teachers.emptyHint')}
              actionLabel={t('teachers.add')}
              onAction={() => nameField.current?.focus()}
            />
          ) : (
            <TeacherList school={current} />
          )}
        </>
      )}
    </Page>
  );
}
