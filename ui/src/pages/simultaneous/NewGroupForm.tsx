import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { GroupMemberDto, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { TagSelect } from '../../widgets/TagSelect';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { GroupForm } from '../groupMembers/groupFrames';
import { memberFacts, memberKey, memberOptions } from '../groupMembers/members';
import { compatibleCandidates } from './simultaneousRules';

export function NewGroupForm({ school, onClose }: { school: SchoolDetail; onClose(): void }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [name, setName] = useState('');
  const [members, setMembers] = useState<GroupMemberDto[]>([]);
  const chosen = members.map((member) => memberFacts(school, member));
  const candidates = compatibleCandidates(school, members);
  const canCreate = name.trim() !== '' && members.length >= 2;

  const submit = async () => {
    if (await run((schoolId) => commandClient.addSimultaneousGroup(schoolId, name.trim(), members))) onClose();
  };

  return (
    <GroupForm
      title={t('simultaneous.newGroup')}
      submitLabel={t('simultaneous.createGroup')}
      name={name}
      onName={setName}
      namePlaceholder={t('simultaneous.groupNamePlaceholder')}
      canSubmit={canCreate}
      onSubmit={() => void submit()}
      onClose={onClose}
    >
      <TagSelect
        options={memberOptions([...chosen, ...candidates])}
        selectedIds={members.map(memberKey)}
        searchPlaceholder={t('simultaneous.searchMembers')}
        addLabel={t('simultaneous.addMembers')}
        onAdd={(key) => {
          const candidate = candidates.find((facts) => facts.key === key);
          if (candidate) setMembers((previous) => [...previous, candidate.member]);
        }}
        onRemove={(key) => setMembers((previous) => previous.filter((member) => memberKey(member) !== key))}
      />
      {members.length === 1 && <p className="faint">{t('simultaneous.needTwoMembers')}</p>}
    </GroupForm>
  );
}
