import { useCallback, useState } from 'react';
import type { Uuid } from '../../commands/records';

// What the page remembers of each class group while it stays alive, also
// while the group is collapsed or filtered out: its open block rows, its
// new-block form and the pending choices of its add forms.

export interface NewBlockDraft {
  name: string;
  slots: string;
  subjectIds: Uuid[];
  participantIds: Uuid[];
}

export interface GroupUi {
  openBlocks: Uuid[];
  newBlockOpen: boolean;
  addSubjectId: string;
  addSlots: string;
  newBlock: NewBlockDraft;
}

export const newBlockDraft = (classGroupId: Uuid): NewBlockDraft => ({
  name: '',
  slots: '2',
  subjectIds: [],
  participantIds: [classGroupId],
});

const initialUi = (classGroupId: Uuid): GroupUi => ({
  openBlocks: [],
  newBlockOpen: false,
  addSubjectId: '',
  addSlots: '3',
  newBlock: newBlockDraft(classGroupId),
});

export type UpdateGroupUi = (patch: Partial<GroupUi> | ((ui: GroupUi) => Partial<GroupUi>)) => void;

export function useGroupUi(): { uiOf(classGroupId: Uuid): GroupUi; updater(classGroupId: Uuid): UpdateGroupUi } {
  const [states, setStates] = useState<ReadonlyMap<Uuid, GroupUi>>(new Map());
  const uiOf = (classGroupId: Uuid) => states.get(classGroupId) ?? initialUi(classGroupId);
  const updater = useCallback(
    (classGroupId: Uuid): UpdateGroupUi =>
      (patch) =>
        setStates((previous) => {
          const ui = previous.get(classGroupId) ?? initialUi(classGroupId);
          const next = new Map(previous);
          next.set(classGroupId, { ...ui, ...(typeof patch === 'function' ? patch(ui) : patch) });
          return next;
        }),
    [],
  );
  return { uiOf, updater };
}
