import { useRef, useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { ElectiveBlockDto, SchoolDetail, SubjectDto, Uuid } from '../../commands/records';
import { useConfirm, useConfirmRemoveFrom } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { electiveSubjectDeleteImpact } from '../../school/deleteImpact';
import { useToast } from '../../toast/ToastProvider';
import { compareNatural } from '../../widgets/compareNatural';
import { EditableText } from '../../widgets/EditableText';
import type { SelectOption } from '../../widgets/OptionPopover';
import { SearchSelect } from '../../widgets/SearchSelect';
import { TagSelect } from '../../widgets/TagSelect';
import { useKeptColumn } from '../../widgets/useKeptColumn';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { TeacherCells } from './TeacherCells';
import { blockSubjectsWith, blockSubjectsWithout, toggledParticipants } from './assignmentRules';
import { RemoveButton } from '../common/RemoveButton';
import { SubjectName } from './SubjectName';

// The opened block: its name, its subjects with their teachers, and the
// class groups taking part.
export function BlockEditor({
  block,
  school,
  subjectsById,
  teacherOptions,
}: {
  block: ElectiveBlockDto;
  school: SchoolDetail;
  subjectsById: ReadonlyMap<Uuid, SubjectDto>;
  teacherOptions: readonly SelectOption[];
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirm = useConfirm();
  const confirmRemoveFrom = useConfirmRemoveFrom();
  const toast = useToast();
  const [newSubjectId, setNewSubjectId] = useState('');
  const subjectsTable = useRef<HTMLTableElement>(null);
  useKeptColumn(subjectsTable);

  const subjectName = (subjectId: Uuid) => subjectsById.get(subjectId)?.name;
  const assignments = [...block.subjectAssignments].sort((a, b) =>
    compareNatural(subjectName(a.subjectId) ?? '', subjectName(b.subjectId) ?? ''),
  );
  const inBlock = new Set(block.subjectAssignments.map((assignment) => assignment.subjectId));
  const outside = school.subjects.filter((subject) => !inBlock.has(subject.id));

  const removeSubject = async (subjectId: Uuid) => {
    const name = subjectName(subjectId) ?? t('electives.subjectFallback');
    const details = electiveSubjectDeleteImpact(school, block, subjectId, t);
    if (!(await confirmRemoveFrom({ name, from: block.name, details }))) return;
    const rest = blockSubjectsWithout(block, subjectId);
    if (rest.length === 0) {
      if (await run((schoolId) => commandClient.removeElectiveBlock(schoolId, block.id))) {
        toast.success(t('electives.blockDeletedToast'));
      }
    } else if (await run((schoolId) => commandClient.setElectiveBlockSubjects(schoolId, block.id, rest))) {
      toast.success(t('electives.subjectRemovedToast'));
    }
  };

  const addSubject = async () => {
    const subjectId = newSubjectId;
    if (subjectId === '') return;
    if (await run((schoolId) => commandClient.setElectiveBlockSubjects(schoolId, block.id, blockSubjectsWith(block, subjectId)))) {
      setNewSubjectId('');
    }
  };

  const toggleParticipant = async (classGroupId: Uuid) => {
    const change = toggledParticipants(block, classGroupId);
    if (change.kind === 'set') {
      await run((schoolId) => commandClient.setElectiveBlockParticipants(schoolId, block.id, change.ids));
      return;
    }
    const accepted = await confirm({
      title: t('electives.deleteBlockTitle', { name: block.name }),
      body: t('electives.lastParticipantBody'),
      confirmLabel: t('electives.deleteBlock'),
      danger: true,
    });
    if (accepted) await run((schoolId) => commandClient.removeElectiveBlock(schoolId, block.id));
  };

  return (
    <div className="block-editor">
      <div className="block-editor-name">
        <EditableText
          value={block.name}
          onSave={(newName) => run((schoolId) => commandClient.renameElectiveBlock(schoolId, block.id, newName))}
        />
      </div>
      <table ref={subjectsTable} className="block-editor-subjects">
        <thead>
          <tr>
            <th className="kept-column">{t('common.subject')}</th>
            <th>{t('common.teacher')}</th>
            <th>{t('common.coTeacher')}</th>
            <th className="assignments-col-action" aria-hidden="true" />
          </tr>
        </thead>
        <tbody>
          {assignments.map(({ subjectId, teacherId, coTeacherId }) => {
            const subject = subjectsById.get(subjectId);
            const name = subject?.name ?? t('electives.subjectFallback');
            return (
              <tr key={subjectId} data-subject-id={subjectId}>
                <td>
                  <SubjectName subject={subject} />
                </td>
                <TeacherCells
                  teacherId={teacherId}
                  coTeacherId={coTeacherId}
                  teacherOptions={teacherOptions}
                  onTeacher={(choice) =>
                    void run((schoolId) =>
                      commandClient.setElectiveBlockSubjectTeacher(schoolId, block.id, subjectId, choice || null),
                    )
                  }
                  onCoTeacher={(choice) =>
                    void run((schoolId) =>
                      choice === ''
                        ? commandClient.removeCoTeacherFromElectiveSubject(schoolId, block.id, subjectId)
                        : commandClient.assignCoTeacherToElectiveSubject(schoolId, block.id, subjectId, choice),
                    )
                  }
                />
                <td className="row-actions">
                  <RemoveButton label={t('electives.removeSubjectAria', { name })} onClick={() => void removeSubject(subjectId)} />
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {outside.length > 0 && (
        <div className="block-editor-section">
          <p className="section-label">{t('electives.addSubjectToBlock')}</p>
          <div className="form-row">
            <SearchSelect
              options={outside.map((subject) => ({ id: subject.id, label: subject.name }))}
              value={newSubjectId}
              placeholder={t('assignments.subjectPlaceholder')}
              ariaLabel={t('electives.addSubjectToBlock')}
              onChange={setNewSubjectId}
            />
            <button type="button" className="outline" disabled={newSubjectId === ''} onClick={() => void addSubject()}>
              {t('common.add')}
            </button>
          </div>
        </div>
      )}
      <div className="block-editor-section">
        <p className="section-label">{t('electives.participating')}</p>
        <TagSelect
          options={school.classGroups.map((group) => ({ id: group.id, label: group.name }))}
          selectedIds={block.participatingClassGroupIds}
          searchPlaceholder={t('electives.searchClasses')}
          addLabel={t('electives.addClassGroup')}
          onAdd={(id) => void toggleParticipant(id)}
          onRemove={(id) => void toggleParticipant(id)}
        />
      </div>
    </div>
  );
}
