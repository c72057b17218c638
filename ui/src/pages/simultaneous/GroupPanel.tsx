import type { Ref } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail, SimultaneousGroupDto } from '../../commands/records';
import { useConfirmRemoveFrom } from '../../confirm/ConfirmProvider';
import { useI18n } from '../../i18n/I18nProvider';
import { formatBlockPattern } from '../../school/blockPattern';
import { simultaneousMemberDeleteImpact } from '../../school/deleteImpact';
import { useToast } from '../../toast/ToastProvider';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import { TagSelect } from '../../widgets/TagSelect';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { GroupPanelFrame } from '../groupMembers/groupFrames';
import { memberFacts, memberOptions, sameMember, type MemberFacts } from '../groupMembers/members';
import { GroupShapeSection } from './GroupShapeSection';
import { compatibleCandidates } from './simultaneousRules';
import { RemoveButton } from '../common/RemoveButton';

export function GroupPanel({
  group,
  school,
  classDays,
  tooltipBind,
  rootRef,
}: {
  group: SimultaneousGroupDto;
  school: SchoolDetail;
  classDays: number;
  tooltipBind: TooltipBind;
  rootRef?: Ref<HTMLElement>;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const toast = useToast();
  const confirmRemoveFrom = useConfirmRemoveFrom();
  const members = group.members.map((member) => memberFacts(school, member));
  const candidates = compatibleCandidates(school, group.members);

  const deleteGroup = async () => {
    if (await run((schoolId) => commandClient.removeSimultaneousGroup(schoolId, group.id))) {
      toast.success(t('simultaneous.groupDeletedToast'));
    }
  };

  const removeMember = async (facts: MemberFacts) => {
    const details = simultaneousMemberDeleteImpact(group, t);
    if (!(await confirmRemoveFrom({ name: facts.label, from: group.name, details }))) return;
    const rest = group.members.filter((member) => !sameMember(member, facts.member));
    if (rest.length < 2) {
      await deleteGroup();
    } else if (await run((schoolId) => commandClient.setSimultaneousGroupMembers(schoolId, group.id, rest))) {
      toast.success(t('simultaneous.memberRemovedToast'));
    }
  };

  const addMember = (key: string) => {
    const chosen = candidates.find((candidate) => candidate.key === key);
    if (chosen) void run((schoolId) => commandClient.setSimultaneousGroupMembers(schoolId, group.id, [...group.members, chosen.member]));
  };

  return (
    <GroupPanelFrame
      groupId={group.id}
      name={group.name}
      rootRef={rootRef}
      onRename={(newName) => run((schoolId) => commandClient.renameSimultaneousGroup(schoolId, group.id, newName))}
      onDelete={deleteGroup}
    >
      <ul className="group-members">
        {members.map((facts) => (
          <li key={facts.key} className="group-member">
            <span className="group-member-label">{facts.label}</span>
            {facts.weeklySlots !== undefined && (
              <span className="faint">
                {facts.weeklySlots === 1 ? t('common.slotCountOne') : t('common.slotCountMany', { count: facts.weeklySlots })}
              </span>
            )}
            {facts.pattern && (
              <span className="shape-chip mono">
                {facts.pattern.kind === 'spread'
                  ? t('assignments.blockPattern.spread')
                  : formatBlockPattern(facts.pattern.blocks, facts.pattern.gaps)}
              </span>
            )}
            <RemoveButton small label={t('simultaneous.memberRemoveAria', { name: facts.label })} onClick={() => void removeMember(facts)} />
          </li>
        ))}
      </ul>
      {candidates.length > 0 && (
        <TagSelect
          options={memberOptions(candidates)}
          selectedIds={[]}
          emptyLabel=""
          searchPlaceholder={t('simultaneous.searchMembers')}
          addLabel={t('simultaneous.addMembers')}
          onAdd={addMember}
          onRemove={() => {}}
        />
      )}
      <GroupShapeSection group={group} members={members} classDays={classDays} tooltipBind={tooltipBind} />
    </GroupPanelFrame>
  );
}
