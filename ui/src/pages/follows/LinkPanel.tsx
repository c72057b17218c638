import type { Ref } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { FollowsGroupDto, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useToast } from '../../toast/ToastProvider';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { GroupPanelFrame } from '../groupMembers/groupFrames';
import { BreakSwitch } from './BreakSwitch';
import { MemberPicker } from './MemberPicker';

export function LinkPanel({ link, school, rootRef }: { link: FollowsGroupDto; school: SchoolDetail; rootRef?: Ref<HTMLElement> }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const toast = useToast();

  const remove = async () => {
    if (await run((schoolId) => commandClient.removeFollowsGroup(schoolId, link.id))) {
      toast.success(t('follows.groupDeletedToast'));
    }
  };

  return (
    <GroupPanelFrame
      groupId={link.id}
      name={link.name}
      rootRef={rootRef}
      onRename={(newName) => run((schoolId) => commandClient.renameFollowsGroup(schoolId, link.id, newName))}
      onDelete={remove}
    >
      <div className="follows-members">
        <MemberPicker
          school={school}
          value={link.before}
          other={link.after}
          ariaLabel={t('follows.beforeAria')}
          onChange={(before) =>
            void run((schoolId) => commandClient.setFollowsGroupMembers(schoolId, link.id, before, link.after))
          }
        />
        <span className="follows-arrow" aria-hidden="true">
          →
        </span>
        <MemberPicker
          school={school}
          value={link.after}
          other={link.before}
          ariaLabel={t('follows.afterAria')}
          onChange={(after) =>
            void run((schoolId) => commandClient.setFollowsGroupMembers(schoolId, link.id, link.before, after))
          }
        />
      </div>
      <BreakSwitch
        allowBreak={link.allowBreak}
        onChange={(allowBreak) =>
          void run((schoolId) => commandClient.setFollowsGroupAllowBreak(schoolId, link.id, allowBreak))
        }
      />
    </GroupPanelFrame>
  );
}
