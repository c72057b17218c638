import { useMemo } from 'react';
import type {
  ClassGroupDto,
  ComplementaryActivityDto,
  DepartmentDto,
  ElectiveBlockDto,
  RoomDto,
  SchoolDetail,
  SubjectDto,
  TeacherDto,
  Uuid,
} from '../commands/records';
import { useSchool } from './SchoolProvider';

export interface SchoolLookups {
  departmentsById: ReadonlyMap<Uuid, DepartmentDto>;
  subjectsById: ReadonlyMap<Uuid, SubjectDto>;
  teachersById: ReadonlyMap<Uuid, TeacherDto>;
  classesById: ReadonlyMap<Uuid, ClassGroupDto>;
  roomsById: ReadonlyMap<Uuid, RoomDto>;
  electivesById: ReadonlyMap<Uuid, ElectiveBlockDto>;
  complementariesById: ReadonlyMap<Uuid, ComplementaryActivityDto>;
}

const byId = <T extends { id: Uuid }>(records: readonly T[] | undefined) =>
  new Map((records ?? []).map((record) => [record.id, record]));

export function schoolLookups(school: SchoolDetail | null | undefined): SchoolLookups {
  return {
    departmentsById: byId(school?.departments),
    subjectsById: byId(school?.subjects),
    teachersById: byId(school?.teachers),
    classesById: byId(school?.classGroups),
    roomsById: byId(school?.rooms),
    electivesById: byId(school?.electives),
    complementariesById: byId(school?.complementaryActivities),
  };
}

// Maps from id to record of the given school, else of the current one;
// built again only when that school record changes.
export function useSchoolLookups(school?: SchoolDetail | null): SchoolLookups {
  const { current } = useSchool();
  const source = school ?? current;
  return useMemo(() => schoolLookups(source), [source]);
}
