import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { GroupMemberDto, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { GroupForm } from '../groupMembers/groupFrames';
import { BreakSwitch } from './BreakSwitch';
import { MemberPicker } from './MemberPicker';

export function NewLinkForm({ school, onClose }: { school: SchoolDetail; onClose(): void }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const [name, setName] = useState('');
  const [before, setBefore] = useState<GroupMemberDto | null>(null);
  const [after, setAfter] = useState<GroupMemberDto | null>(null);
  const [allowBreak, setAllowBreak] = useState(false);
  const canCreate = name.trim() !== '' && before !== null && after !== null;

  const submit = async () => {
    if (before === null || after === null) return;
    if (await run((schoolId) => commandClient.addFollowsGroup(schoolId, name.trim(), before, after, allowBreak))) onClose();
  };

  return (
    <GroupForm
      title={t('follows.newGroup')}
      submitLabel={t('follows.createGroup')}
      name={name}
      onName={setName}
      namePlaceholder={t('follows.groupNamePlaceholder')}
      canSubmit={canCreate}
      onSubmit={() => void submit()}
      onClose={onClose}
    >
      <div className="follows-members">
        <MemberPicker
          school={school}
          value={before}
          other={after}
          placeholder={t('follows.beforePlaceholder')}
          ariaLabel={t('follows.beforeAria')}
          onChange={setBefore}
        />
        <span className="follows-arrow" aria-hidden="true">
          →
        </span>
        <MemberPicker
          school={school}
          value={after}
          other={before}
          placeholder={t('follows.afterPlaceholder')}
          ariaLabel={t('follows.afterAria')}
          onChange={setAfter}
        />
      </div>
      <BreakSwitch allowBreak={allowBreak} onChange={setAllowBreak} />
    </GroupForm>
  );
}
