import type { ElectiveBlockDto, GroupMemberDto, SchoolDetail, SimultaneousGroupDto, Uuid } from '../commands/records';
import type { I18nValue } from '../i18n/I18nProvider';
import type { TextKey } from '../i18n/catalogs';

// What a deletion takes with it, as the lines of its confirmation. A line
// appears only when what it counts is above 0; dangling ids are counted or
// passed over, never a failure.

type Translate = I18nValue['t'];
type KeepMember = (member: GroupMemberDto) => boolean;

function line(t: Translate, key: TextKey, count: number): string[] {
  return count > 0 ? [t(key, { count })] : [];
}

// Simultaneous groups left with fewer than two members.
function dissolvedSimultaneous(school: SchoolDetail, keep: KeepMember): number {
  return school.simultaneousGroups.filter((group) => group.members.filter(keep).length < 2).length;
}

// Follows links that lose either side.
function removedFollows(school: SchoolDetail, keep: KeepMember): number {
  return school.followsGroups.filter((link) => !keep(link.before) || !keep(link.after)).length;
}

function groupLines(t: Translate, school: SchoolDetail, keep: KeepMember): string[] {
  return [
    ...line(t, 'deleteImpact.simultaneousDeleted', dissolvedSimultaneous(school, keep)),
    ...line(t, 'deleteImpact.followsDeleted', removedFollows(school, keep)),
  ];
}

const isRequirementOf = (member: GroupMemberDto, classGroupId: Uuid, subjectId: Uuid) =>
  member.kind === 'requirement' && member.classGroupId === classGroupId && member.subjectId === subjectId;

// Keeps every member but those of requirements matching `gone` and of the
// blocks in `emptied`.
function keepUnless(gone: (classGroupId: Uuid, subjectId: Uuid) => boolean, emptied: ReadonlySet<Uuid>): KeepMember {
  return (member) =>
    member.kind === 'requirement' ? !gone(member.classGroupId, member.subjectId) : !emptied.has(member.blockId);
}

export function subjectDeleteImpact(school: SchoolDetail, subjectId: Uuid, t: Translate): string[] {
  const requirements = school.classGroups.reduce(
    (sum, group) => sum + group.weeklySubjectRequirements.filter((req) => req.subjectId === subjectId).length,
    0,
  );
  const affected = school.electives.filter((block) =>
    block.subjectAssignments.some((assignment) => assignment.subjectId === subjectId),
  );
  const emptied = affected.filter((block) =>
    block.subjectAssignments.every((assignment) => assignment.subjectId === subjectId),
  );
  const keep = keepUnless((_, member) => member === subjectId, new Set(emptied.map((block) => block.id)));
  return [
    ...line(t, 'deleteImpact.subjectRequirements', requirements),
    ...line(t, 'deleteImpact.subjectElectives', affected.length),
    ...line(t, 'deleteImpact.electivesDeleted', emptied.length),
    ...groupLines(t, school, keep),
  ];
}

export function teacherDeleteImpact(school: SchoolDetail, teacherId: Uuid, t: Translate): string[] {
  const teaches = (staff: { teacherId?: Uuid | null; coTeacherId?: Uuid | null }) =>
    staff.teacherId === teacherId || staff.coTeacherId === teacherId;
  const assignments =
    school.classGroups.reduce((sum, group) => sum + group.weeklySubjectRequirements.filter(teaches).length, 0) +
    school.electives.reduce((sum, block) => sum + block.subjectAssignments.filter(teaches).length, 0);
  const avoidances = school.teacherSlotAvoidances.filter((avoidance) => avoidance.teacherId === teacherId).length;
  return [
    ...line(t, 'deleteImpact.teacherAssignments', assignments),
    ...line(t, 'deleteImpact.teacherAvoidances', avoidances),
  ];
}

export function departmentDeleteImpact(school: SchoolDetail, departmentId: Uuid, t: Translate): string[] {
  return [
    ...line(t, 'deleteImpact.departmentSubjects', school.subjects.filter((s) => s.departmentId === departmentId).length),
    ...line(t, 'deleteImpact.departmentTeachers', school.teachers.filter((s) => s.departmentId === departmentId).length),
  ];
}

export function classGroupDeleteImpact(school: SchoolDetail, classGroupId: Uuid, t: Translate): string[] {
  const requirements =
    school.classGroups.find((group) => group.id === classGroupId)?.weeklySubjectRequirements.length ?? 0;
  const joined = school.electives.filter((block) => block.participatingClassGroupIds.includes(classGroupId));
  const emptied = joined.filter((block) => block.participatingClassGroupIds.every((id) => id === classGroupId));
  const keep = keepUnless((group) => group === classGroupId, new Set(emptied.map((block) => block.id)));
  return [
    ...line(t, 'deleteImpact.classRequirements', requirements),
    ...line(t, 'deleteImpact.subjectElectives', joined.length),
    ...line(t, 'deleteImpact.electivesDeleted', emptied.length),
    ...groupLines(t, school, keep),
  ];
}

export function timeSlotDeleteImpact(school: SchoolDetail, timeSlotId: Uuid, t: Translate): string[] {
  return [
    ...line(
      t,
      'deleteImpact.timeSlotAvoidances',
      school.teacherSlotAvoidances.filter((avoidance) => avoidance.timeSlotId === timeSlotId).length,
    ),
    ...line(
      t,
      'deleteImpact.timeSlotBlocks',
      school.classGroupSlotBlocks.filter((block) => block.timeSlotId === timeSlotId).length,
    ),
  ];
}

export function electiveBlockDeleteImpact(school: SchoolDetail, blockId: Uuid, t: Translate): string[] {
  return groupLines(t, school, keepUnless(() => false, new Set([blockId])));
}

export function requirementDeleteImpact(
  school: SchoolDetail,
  classGroupId: Uuid,
  subjectId: Uuid,
  t: Translate,
): string[] {
  return groupLines(t, school, (member) => !isRequirementOf(member, classGroupId, subjectId));
}

// Taking the last subject out of a block deletes the block.
export function electiveSubjectDeleteImpact(
  school: SchoolDetail,
  block: ElectiveBlockDto,
  subjectId: Uuid,
  t: Translate,
): string[] {
  if (block.subjectAssignments.some((assignment) => assignment.subjectId !== subjectId)) return [];
  return [t('deleteImpact.electiveBlockCleared'), ...electiveBlockDeleteImpact(school, block.id, t)];
}

export function simultaneousMemberDeleteImpact(group: SimultaneousGroupDto, t: Translate): string[] {
  return group.members.length <= 2 ? [t('deleteImpact.simultaneousGroupCleared')] : [];
}
