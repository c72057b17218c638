import { useMemo, useRef, useState, type FormEvent, type RefObject } from 'react';
import { commandClient } from '../commands/commandClient';
import type { DepartmentDto, SchoolDetail, Uuid } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import { departmentDeleteImpact } from '../school/deleteImpact';
import { useSchool } from '../school/SchoolProvider';
import { foldSearchText } from '../text/foldSearchText';
import {
  EditableText,
  NoSchoolState,
  Page,
  SortableHeader,
  compareNatural,
  useListView,
  type SortOption,
} from '../widgets';
import { AddPanel, EmptyListPanel, ListPanel } from './common/listParts';
import { RemoveButton } from './common/RemoveButton';
import { savedOrFail, useConfirmedRemoval, useSchoolCommand } from './common/useSchoolCommand';

// How many subjects and teachers belong to each department.
export function departmentCounts(school: SchoolDetail): Map<Uuid, { subjects: number; teachers: number }> {
  const counts = new Map(school.departments.map((department) => [department.id, { subjects: 0, teachers: 0 }]));
  for (const subject of school.subjects) {
    if (subject.departmentId) {
      const entry = counts.get(subject.departmentId);
      if (entry) entry.subjects += 1;
    }
  }
  for (const teacher of school.teachers) {
    if (teacher.departmentId) {
      const entry = counts.get(teacher.departmentId);
      if (entry) entry.teachers += 1;
    }
  }
  return counts;
}

function AddDepartmentForm({ inputRef }: { inputRef: RefObject<HTMLInputElement | null> }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [name, setName] = useState('');
  const trimmed = name.trim();
  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (trimmed === '') return;
    if (await run((schoolId) => commandClient.addDepartment(schoolId, trimmed))) setName('');
  };
  return (
    <form className="setup-add-form" onSubmit={submit}>
      <input
        ref={inputRef}
        value={name}
        placeholder={t('common.egMathematics')}
        aria-label={t('departments.add')}
        onChange={(event) => setName(event.target.value)}
      />
      <button type="submit" disabled={trimmed === ''}>
        {t('common.add')}
      </button>
    </form>
  );
}

function DepartmentList({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const remove = useConfirmedRemoval();
  const counts = useMemo(() => departmentCounts(school), [school]);
  const countOf = (department: DepartmentDto) => counts.get(department.id) ?? { subjects: 0, teachers: 0 };
  const sortOptions: SortOption<DepartmentDto>[] = [
    { id: 'name', label: t('common.name'), compare: (a, b) => compareNatural(a.name, b.name) },
    { id: 'subjects', label: t('nav.subjects'), compare: (a, b) => countOf(a).subjects - countOf(b).subjects },
    { id: 'teachers', label: t('nav.teachers'), compare: (a, b) => countOf(a).teachers - countOf(b).teachers },
  ];
  const view = useListView(sortOptions, (department, folded) => foldSearchText(department.name).includes(folded));
  const shown = view.apply(school.departments);

  return (
    <ListPanel
      view={view}
      placeholder={t('departments.filterPlaceholder')}
      visible={shown.length}
      total={school.departments.length}
      noMatch={{ icon: 'grid', title: t('departments.noMatchTitle'), hint: t('departments.noMatchHint') }}
    >
      <table className="list-table">
        <thead>
          <tr>
            <SortableHeader view={view} sortId="name">
              {t('common.name')}
            </SortableHeader>
            <SortableHeader view={view} sortId="subjects" style={{ width: 120 }}>
              {t('nav.subjects')}
            </SortableHeader>
            <SortableHeader view={view} sortId="teachers" style={{ width: 120 }}>
              {t('nav.teachers')}
            </SortableHeader>
            <th className="setup-action-cell" style={{ width: 36 }} aria-hidden="true" />
          </tr>
        </thead>
        <tbody>
          {shown.map((department) => (
            <tr key={department.id}>
              <td>
                <EditableText
                  value={department.name}
                  onSave={(newName) =>
                    savedOrFail(
                      run((schoolId) => commandClient.renameDepartment(schoolId, department.id, newName)),
                      'rename failed',
                    )
                  }
                />
              </td>
              <td className="setup-count-cell">{countOf(department).subjects}</td>
              <td className="setup-count-cell">{countOf(department).teachers}</td>
              <td className="setup-action-cell">
                <RemoveButton
                  label={t('common.removeAria', { name: department.name })}
                  onClick={() =>
                    remove({
                      name: department.name,
                      details: departmentDeleteImpact(school, department.id, t),
                      command: (schoolId) => commandClient.removeDepartment(schoolId, department.id),
                      doneText: t('departments.deletedToast'),
                    })
                  }
                />
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </ListPanel>
  );
}

export default function DepartmentsPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  const addField = useRef<HTMLInputElement>(null);
  return (
    <Page title={t('nav.departments')} description={t('departments.desc')}>
      {!current ? (
        <NoSchoolState />
      ) : (
        <>
          <AddPanel title={t('departments.add')}>
            <AddDepartmentForm inputRef={addField} />
          </AddPanel>
          {current.departments.length === 0 ? (
            <EmptyListPanel
              icon="grid"
              title={t('departments.emptyTitle')}
              hint={t('departments.emptyHint')}
              actionLabel={t('departments.add')}
              onAction={() => addField.current?.focus()}
            />
          ) : (
            <DepartmentList school={current} />
          )}
        </>
      )}
    </Page>
  );
}
