import type { BlockPattern, GroupMemberDto, SchoolDetail, Uuid } from '../../commands/records';
import { compareNatural } from '../../widgets/compareNatural';

// The members of simultaneous groups and follows links: weekly subject
// requirements and elective blocks.

export interface MemberFacts {
  member: GroupMemberDto;
  // Identifies the member among the options of a select.
  key: string;
  label: string;
  // Unknown for a member whose requirement or block no longer exists.
  weeklySlots?: number;
  pattern?: BlockPattern;
  classGroupIds: Uuid[];
}

export function memberKey(member: GroupMemberDto): string {
  return member.kind === 'requirement' ? `requirement:${member.classGroupId}:${member.subjectId}` : `block:${member.blockId}`;
}

export const sameMember = (a: GroupMemberDto, b: GroupMemberDto) => memberKey(a) === memberKey(b);

// "1A — Mathematics" for a requirement, "⧉ Optativa" for a block; "?" for
// a name that cannot be found.
export function memberFacts(school: SchoolDetail, member: GroupMemberDto): MemberFacts {
  const key = memberKey(member);
  if (member.kind === 'electiveBlock') {
    const block = school.electives.find((candidate) => candidate.id === member.blockId);
    return {
      member,
      key,
      label: `⧉ ${block?.name ?? '?'}`,
      weeklySlots: block?.weeklySlotsRequired,
      pattern: block?.blockPattern,
      classGroupIds: block?.participatingClassGroupIds ?? [],
    };
  }
  const group = school.classGroups.find((candidate) => candidate.id === member.classGroupId);
  const requirement = group?.weeklySubjectRequirements.find((candidate) => candidate.subjectId === member.subjectId);
  const subject = school.subjects.find((candidate) => candidate.id === member.subjectId);
  return {
    member,
    key,
    label: `${group?.name ?? '?'} — ${subject?.name ?? '?'}`,
    weeklySlots: requirement?.weeklySlotsRequired,
    pattern: requirement?.blockPattern,
    classGroupIds: [member.classGroupId],
  };
}

// Every requirement of every class group, in school order, then every
// elective block.
export function memberCandidates(school: SchoolDetail): MemberFacts[] {
  const requirements = school.classGroups.flatMap((group) =>
    group.weeklySubjectRequirements.map((requirement) =>
      memberFacts(school, { kind: 'requirement', classGroupId: group.id, subjectId: requirement.subjectId }),
    ),
  );
  const blocks = school.electives.map((block) => memberFacts(school, { kind: 'electiveBlock', blockId: block.id }));
  return [...requirements, ...blocks];
}

export const shareClassGroup = (a: MemberFacts, b: MemberFacts) =>
  a.classGroupIds.some((id) => b.classGroupIds.includes(id));

export const memberOptions = (members: readonly MemberFacts[]) =>
  members.map((facts) => ({ id: facts.key, label: facts.label }));

export const byName = <T extends { name: string }>(items: readonly T[]) =>
  [...items].sort((a, b) => compareNatural(a.name, b.name));
