import { useCallback } from 'react';
import type { SchoolDetail, Uuid } from '../../commands/records';
import { useSchool } from '../../school/SchoolProvider';

export type RunSchoolCommand = (command: (schoolId: Uuid) => Promise<SchoolDetail>) => Promise<boolean>;

// Runs one command on the current school through `mutateSchool`: its answer
// becomes the school, its failure an error toast. Resolves whether it
// succeeded; without a school nothing is sent.
export function useSchoolCommand(): RunSchoolCommand {
  const { current, mutateSchool } = useSchool();
  const schoolId = current?.id;
  return useCallback(
    (command) => (schoolId === undefined ? Promise.resolve(false) : mutateSchool(() => command(schoolId))),
    [schoolId, mutateSchool],
  );
}

// What an inline editor's save hands back: the editor stays open with
// `message` when the command failed (its own error is already a toast).
export async function savedOrFail(result: Promise<boolean>, message: string): Promise<void> {
  if (!(await result)) throw new Error(message);
}
