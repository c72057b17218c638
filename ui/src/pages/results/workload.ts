import type { ComplementaryActivityDto, RosterSolution, Uuid } from '../../commands/records';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { compareNatural } from '../../widgets/compareNatural';

// How many slots each teacher of a roster fills, by kind of work.

export interface WorkloadRow {
  teacherId: Uuid;
  name: string;
  teaching: number;
  onCall: number;
  // Sessions per complementary activity (only the activities of `segments`).
  complementary: ReadonlyMap<Uuid, number>;
  total: number;
}

export interface Workload {
  // The school's activities that occur in the roster, by code.
  segments: ComplementaryActivityDto[];
  rows: WorkloadRow[];
}

export function workload(
  roster: RosterSolution,
  { teachersById, complementariesById }: Pick<SchoolLookups, 'teachersById' | 'complementariesById'>,
): Workload {
  const counts = new Map<Uuid, { teaching: number; onCall: number; complementary: Map<Uuid, number> }>();
  const of = (teacherId: Uuid) => {
    let entry = counts.get(teacherId);
    if (!entry) counts.set(teacherId, (entry = { teaching: 0, onCall: 0, complementary: new Map() }));
    return entry;
  };
  const teach = (session: { teacherId: Uuid | null; coTeacherId: Uuid | null }) => {
    if (session.teacherId) of(session.teacherId).teaching += 1;
    if (session.coTeacherId && session.coTeacherId !== session.teacherId) of(session.coTeacherId).teaching += 1;
  };

  for (const assignment of roster.assignments) teach(assignment);
  for (const session of roster.electiveSessions) session.subjectSessions.forEach(teach);
  for (const session of roster.onCallSessions) {
    for (const teacherId of new Set(session.teacherIds)) of(teacherId).onCall += 1;
  }
  const occurring = new Map<Uuid, ComplementaryActivityDto>();
  for (const session of roster.complementarySessions) {
    const activity = complementariesById.get(session.activityId);
    if (!activity) continue;
    occurring.set(activity.id, activity);
    for (const teacherId of new Set(session.teacherIds)) {
      const entry = of(teacherId);
      entry.complementary.set(activity.id, (entry.complementary.get(activity.id) ?? 0) + 1);
    }
  }

  const rows = [...counts].map(([teacherId, entry]) => {
    let total = entry.teaching + entry.onCall;
    for (const count of entry.complementary.values()) total += count;
    return { teacherId, name: teachersById.get(teacherId)?.fullName ?? '?', ...entry, total };
  });
  const segments = [...occurring.values()].sort((a, b) => compareNatural(a.code, b.code));
  return { segments, rows };
}

export type WorkloadOrder = 'load' | 'name';

export function orderWorkload(rows: readonly WorkloadRow[], order: WorkloadOrder): WorkloadRow[] {
  const byName = (a: WorkloadRow, b: WorkloadRow) => compareNatural(a.name, b.name);
  return [...rows].sort(order === 'load' ? (a, b) => b.total - a.total || byName(a, b) : byName);
}

// "Ana María López" → "AL"; "Ana" → "AN"; nothing → "?".
export function initials(name: string): string {
  const words = name.trim().split(/\s+/).filter(Boolean);
  if (words.length === 0) return '?';
  if (words.length === 1) return [...words[0]!].slice(0, 2).join('').toUpperCase();
  return ([...words[0]!][0]! + [...words[words.length - 1]!][0]!).toUpperCase();
}
