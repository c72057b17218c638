import { useCallback } from 'react';
import type { SchoolDetail, Uuid } from '../../commands/records';
import { useConfirmRemove } from '../../confirm/ConfirmProvider';
import { useSchool } from '../../school/SchoolProvider';
import { useToast } from '../../toast/ToastProvider';

export type SchoolCommand = (schoolId: Uuid) => Promise<SchoolDetail>;
export type RunSchoolCommand = (command: SchoolCommand) => Promise<boolean>;

// Runs one command on the current school through `mutateSchool`: its answer
// becomes the school, its failure an error toast. Resolves whether it
// succeeded; without a school nothing is sent. The function changes only
// when another school becomes current, so rows that receive it need not be
// drawn again.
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

export interface Removal {
  name: string;
  details?: readonly string[];
  command: SchoolCommand;
  doneText: string;
}

// Every deletion of a setup page: the danger confirmation naming the item
// and what goes with it, then the command, then a success toast.
export function useConfirmedRemoval(): (removal: Removal) => Promise<void> {
  const confirmRemove = useConfirmRemove();
  const run = useSchoolCommand();
  const toast = useToast();
  return useCallback(
    async ({ name, details, command, doneText }) => {
      if (!(await confirmRemove({ name, details }))) return;
      if (await run(command)) toast.success(doneText);
    },
    [confirmRemove, run, toast],
  );
}
