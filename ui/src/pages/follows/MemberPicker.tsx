import type { GroupMemberDto, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { SearchSelect } from '../../widgets/SearchSelect';
import { memberFacts, memberKey, memberOptions } from '../groupMembers/members';
import { followsCandidates } from './followsRules';

// One side of a link: the members allowed beside the other side's.
export function MemberPicker({
  school,
  value,
  other,
  onChange,
  ariaLabel,
  placeholder,
}: {
  school: SchoolDetail;
  value: GroupMemberDto | null;
  other: GroupMemberDto | null;
  onChange(member: GroupMemberDto): void;
  ariaLabel: string;
  placeholder?: string;
}) {
  const { t } = useI18n();
  const candidates = followsCandidates(school, other);
  return (
    <SearchSelect
      className="follows-member"
      options={memberOptions(candidates)}
      value={value === null ? null : memberKey(value)}
      placeholder={placeholder}
      searchPlaceholder={t('follows.searchMembers')}
      ariaLabel={ariaLabel}
      title={value === null ? undefined : memberFacts(school, value).label}
      onChange={(key) => {
        const chosen = candidates.find((candidate) => candidate.key === key);
        if (chosen) onChange(chosen.member);
      }}
    />
  );
}
