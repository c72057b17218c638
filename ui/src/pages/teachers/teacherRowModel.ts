import type { TeacherDto, Uuid } from '../../commands/records';
import type { AvoidanceCounts, ComplementaryLoad, TeacherFigures } from './teacherFigures';

// Everything one row of the list draws. A row is drawn again only when its
// model changes; an equal model is reused as the same object.
export interface TeacherRowModel {
  id: Uuid;
  fullName: string;
  idCard: string;
  departmentId: Uuid | null;
  weeklyOnCall: number;
  // The per-turn counts as "turn:count" joined by "|", by turn id.
  onCallSignature: string;
  onCallByTurn: Readonly<Record<Uuid, number>>;
  lessons: number;
  teaching: number;
  total: number;
  complementaries: readonly ComplementaryLoad[];
  warning: string | null;
  avoidances: AvoidanceCounts;
}

export function onCallSignature(onCallByTurn: Readonly<Record<Uuid, number>>): string {
  return Object.entries(onCallByTurn)
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([turnId, count]) => `${turnId}:${count}`)
    .join('|');
}

export function rowModel(teacher: TeacherDto, figures: TeacherFigures, warning: string | null): TeacherRowModel {
  return {
    id: teacher.id,
    fullName: teacher.fullName,
    idCard: teacher.idCard,
    departmentId: teacher.departmentId,
    weeklyOnCall: teacher.weeklyOnCall,
    onCallSignature: onCallSignature(teacher.onCallByTurn),
    onCallByTurn: teacher.onCallByTurn,
    lessons: figures.lessons,
    teaching: figures.teaching,
    total: figures.total,
    complementaries: figures.complementaries,
    warning,
    avoidances: figures.avoidances,
  };
}

const sameLoads = (a: readonly ComplementaryLoad[], b: readonly ComplementaryLoad[]) =>
  a.length === b.length &&
  a.every(
    (load, index) =>
      load.id === b[index]!.id &&
      load.hours === b[index]!.hours &&
      load.countsAsTeaching === b[index]!.countsAsTeaching &&
      load.color === b[index]!.color &&
      load.name === b[index]!.name &&
      load.code === b[index]!.code,
  );

export function sameRowModel(a: TeacherRowModel, b: TeacherRowModel): boolean {
  return (
    a.id === b.id &&
    a.fullName === b.fullName &&
    a.idCard === b.idCard &&
    a.departmentId === b.departmentId &&
    a.weeklyOnCall === b.weeklyOnCall &&
    a.onCallSignature === b.onCallSignature &&
    a.lessons === b.lessons &&
    a.teaching === b.teaching &&
    a.total === b.total &&
    a.warning === b.warning &&
    a.avoidances.soft === b.avoidances.soft &&
    a.avoidances.strong === b.avoidances.strong &&
    a.avoidances.blocked === b.avoidances.blocked &&
    sameLoads(a.complementaries, b.complementaries)
  );
}

// The new models, each replaced by the previous one of its teacher when the
// two are equal.
export function reuseRowModels(
  previous: ReadonlyMap<Uuid, TeacherRowModel>,
  next: readonly TeacherRowModel[],
): TeacherRowModel[] {
  return next.map((model) => {
    const before = previous.get(model.id);
    return before && sameRowModel(before, model) ? before : model;
  });
}
