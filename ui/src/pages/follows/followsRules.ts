import type { GroupMemberDto, SchoolDetail } from '../../commands/records';
import { memberCandidates, memberFacts, sameMember, shareClassGroup, type MemberFacts } from '../groupMembers/members';

// What one side of a link may be, given the member on the other side: any
// member while the other side is empty or has no class group, else the
// other members sharing a class group with it. Members of other links stay
// offered.
export function followsCandidates(school: SchoolDetail, other: GroupMemberDto | null): MemberFacts[] {
  const candidates = memberCandidates(school);
  if (other === null) return candidates;
  const otherFacts = memberFacts(school, other);
  if (otherFacts.classGroupIds.length === 0) return candidates;
  return candidates.filter((candidate) => !sameMember(candidate.member, other) && shareClassGroup(candidate, otherFacts));
}
