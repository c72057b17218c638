import type { BlockPattern, GroupMemberDto, SchoolDetail } from '../../commands/records';
import { memberCandidates, memberFacts, memberKey, shareClassGroup, type MemberFacts } from '../groupMembers/members';

// The shape of a pattern whatever the order of its blocks and the place of
// its free days: "spread", or the sorted block sizes ("1+2"), with
// "|gap" and the total of the free days when there are any.
export function shapeSignature(pattern: BlockPattern): string {
  if (pattern.kind === 'spread') return 'spread';
  const blocks = [...pattern.blocks].sort((a, b) => a - b).join('+');
  const gaps = pattern.gaps.reduce((sum, gap) => sum + gap, 0);
  return gaps > 0 ? `${blocks}|gap${gaps}` : blocks;
}

// The members that may join `chosen`: in no simultaneous group yet, with
// the first member's weekly slots and no class group in common with any
// member chosen.
export function compatibleCandidates(school: SchoolDetail, chosen: readonly GroupMemberDto[]): MemberFacts[] {
  const grouped = new Set(school.simultaneousGroups.flatMap((group) => group.members.map(memberKey)));
  const taken = new Set(chosen.map(memberKey));
  const chosenFacts = chosen.map((member) => memberFacts(school, member));
  const first = chosenFacts[0];
  return memberCandidates(school).filter(
    (candidate) =>
      !grouped.has(candidate.key) &&
      !taken.has(candidate.key) &&
      (first === undefined ||
        (candidate.weeklySlots === first.weeklySlots && !chosenFacts.some((facts) => shareClassGroup(facts, candidate)))),
  );
}

export interface GroupShape {
  // Members that have a pattern, in the group's order.
  shaped: MemberFacts[];
  aligned: boolean;
}

export function groupShape(members: readonly MemberFacts[]): GroupShape {
  const shaped = members.filter((facts) => facts.pattern !== undefined);
  return { shaped, aligned: new Set(shaped.map((facts) => shapeSignature(facts.pattern!))).size <= 1 };
}
