import { Fragment, useRef, type Ref } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, SchoolDetail, SubjectDto, Uuid } from '../../commands/records';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { Icon } from '../../shell/icons/Icon';
import { electivesOfClass, weeklySlotsOfClass } from '../../school/classAssignments';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import { CollapsibleGroup } from '../../widgets/ExpandAllToggle';
import type { SelectOption } from '../../widgets/OptionPopover';
import { EmptyState } from '../../widgets/Page';
import { SearchSelect } from '../../widgets/SearchSelect';
import { useKeptColumn } from '../../widgets/useKeptColumn';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { AddRequirementForm } from './AddRequirementForm';
import { BlockEditor } from './BlockEditor';
import { ElectiveBlockRow } from './ElectiveBlockRow';
import type { GroupUi, UpdateGroupUi } from './groupUiState';
import { newBlockDraft } from './groupUiState';
import { LoadMeter } from './LoadMeter';
import { NewBlockForm } from './NewBlockForm';
import { RequirementRow } from './RequirementRow';

export interface SchoolFacts {
  school: SchoolDetail;
  subjectsById: ReadonlyMap<Uuid, SubjectDto>;
  classDays: number;
  // Class slots over the whole week.
  capacity: number;
  teacherOptions: readonly SelectOption[];
  tooltipBind: TooltipBind;
}

// One class group's weekly needs: its requirements, its elective blocks and
// the forms that add to them.
export function ClassGroupPanel({
  group,
  facts,
  collapsed,
  onToggle,
  ui,
  onUi,
  rootRef,
}: {
  group: ClassGroupDto;
  facts: SchoolFacts;
  collapsed: boolean;
  onToggle(): void;
  ui: GroupUi;
  onUi: UpdateGroupUi;
  rootRef?: Ref<HTMLElement>;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirm = useConfirm();
  const { school, subjectsById, classDays, capacity, teacherOptions, tooltipBind } = facts;
  const blocks = electivesOfClass(group.id, school.electives);
  const requirements = group.weeklySubjectRequirements;
  const hasContent = requirements.length > 0 || blocks.length > 0;
  const total = weeklySlotsOfClass(group, school.electives);
  const others = school.classGroups.filter((other) => other.id !== group.id);
  const required = new Set(requirements.map((requirement) => requirement.subjectId));
  const unrequired = school.subjects.filter((subject) => !required.has(subject.id));
  const joinable = school.electives.filter((block) => !block.participatingClassGroupIds.includes(group.id));
  const table = useRef<HTMLTableElement>(null);
  useKeptColumn(table);

  const toggleBlock = (blockId: Uuid) =>
    onUi((current) => ({
      openBlocks: current.openBlocks.includes(blockId)
        ? current.openBlocks.filter((id) => id !== blockId)
        : [...current.openBlocks, blockId],
    }));

  const copyTo = async (targetId: Uuid) => {
    const target = others.find((other) => other.id === targetId);
    if (!target) return;
    const accepted = await confirm({
      title: t('assignments.copyConfirmTitle', { from: group.name }),
      body: t('assignments.copyConfirmBody', { targets: target.name, from: group.name }),
      confirmLabel: t('assignments.copyConfirm'),
    });
    if (accepted) await run((schoolId) => commandClient.copyClassGroupAssignments(schoolId, group.id, [targetId]));
  };

  const join = async (blockId: Uuid) => {
    const block = joinable.find((candidate) => candidate.id === blockId);
    if (!block) return;
    const ids = [...block.participatingClassGroupIds, group.id];
    if (await run((schoolId) => commandClient.setElectiveBlockParticipants(schoolId, block.id, ids))) {
      onUi((current) => ({ openBlocks: current.openBlocks.includes(blockId) ? current.openBlocks : [...current.openBlocks, blockId] }));
    }
  };

  const closeNewBlock = () => onUi({ newBlockOpen: false, newBlock: newBlockDraft(group.id) });

  const meta =
    total === 0 ? (
      t('assignments.noRequirements')
    ) : capacity > 0 ? (
      <LoadMeter total={total} capacity={capacity} />
    ) : (
      t('assignments.slotsPerWeek', { count: total })
    );

  const actions =
    hasContent && others.length > 0 ? (
      <SearchSelect
        icon={<Icon name="copy" size={13} />}
        options={others.map((other) => ({ id: other.id, label: other.name }))}
        value={null}
        ariaLabel={t('assignments.copyTo')}
        title={t('assignments.copyTo')}
        onChange={(id) => void copyTo(id)}
      />
    ) : undefined;

  return (
    <CollapsibleGroup title={group.name} meta={meta} actions={actions} collapsed={collapsed} onToggle={onToggle} rootRef={rootRef}>
      {hasContent && (
        <table ref={table} className="list-table assignments-table">
          <thead>
            <tr>
              <th className="kept-column">{t('common.subject')}</th>
              <th className="assignments-col-slots">{t('assignments.slotsPerWeekCol')}</th>
              <th className="assignments-col-shape">{t('assignments.blockPattern.col')}</th>
              <th>{t('common.teacher')}</th>
              <th>{t('common.coTeacher')}</th>
              <th className="assignments-col-action" aria-hidden="true" />
            </tr>
          </thead>
          <tbody>
            {requirements.map((requirement) => (
              <RequirementRow
                key={requirement.subjectId}
                group={group}
                requirement={requirement}
                school={school}
                subject={subjectsById.get(requirement.subjectId)}
                classDays={classDays}
                teacherOptions={teacherOptions}
                tooltipBind={tooltipBind}
              />
            ))}
            {blocks.length > 0 && (
              <tr className="assignments-divider">
                <td colSpan={6}>{t('electives.title')}</td>
              </tr>
            )}
            {blocks.map((block) => {
              const open = ui.openBlocks.includes(block.id);
              return (
                <Fragment key={block.id}>
                  <ElectiveBlockRow
                    group={group}
                    block={block}
                    school={school}
                    subjectsById={subjectsById}
                    classDays={classDays}
                    open={open}
                    onToggle={() => toggleBlock(block.id)}
                    tooltipBind={tooltipBind}
                  />
                  {open && (
                    <tr className="block-editor-row">
                      <td colSpan={6}>
                        <BlockEditor block={block} school={school} subjectsById={subjectsById} teacherOptions={teacherOptions} />
                      </td>
                    </tr>
                  )}
                </Fragment>
              );
            })}
          </tbody>
        </table>
      )}
      {!hasContent && !ui.newBlockOpen && (
        <EmptyState compact icon="clipboard" title={t('assignments.emptyReqTitle')} hint={t('assignments.emptyReqHint')} />
      )}
      {ui.newBlockOpen && (
        <NewBlockForm
          school={school}
          draft={ui.newBlock}
          onDraft={(patch) => onUi((current) => ({ newBlock: { ...current.newBlock, ...patch } }))}
          onClose={closeNewBlock}
        />
      )}
      <div className="assignments-adder">
        {unrequired.length > 0 && <AddRequirementForm group={group} subjects={unrequired} ui={ui} onUi={onUi} />}
        <button type="button" className="outline" disabled={ui.newBlockOpen} onClick={() => onUi({ newBlockOpen: true })}>
          + {t('assignments.newBlock')}
        </button>
        {joinable.length > 0 && (
          <SearchSelect
            options={joinable.map((block) => ({ id: block.id, label: block.name }))}
            value={null}
            placeholder={t('assignments.joinBlock')}
            ariaLabel={t('assignments.joinBlock')}
            onChange={(id) => void join(id)}
          />
        )}
      </div>
    </CollapsibleGroup>
  );
}
