import { useState, type ReactNode } from 'react';
import type {
  ComplementaryActivityDto,
  RoomDto,
  RosterSessionRef,
  RosterSolution,
  SlotRef,
  Uuid,
} from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { SearchSelect } from '../../widgets';
import { MISSING } from './names';
import { freeRooms, sessionRefs, swapCandidates } from './rosterEdits';
import type { GridItem } from './rosterGrid';
import { DIALOG_EXIT_MS, DialogHead } from './SessionDetail';

// The three dialogs of a manual edit. Each is opened with what it edits and
// keeps it while it plays its exit; choosing closes it and requests the edit.

export interface DialogState<T> {
  value: T | null;
  open: boolean;
  // Changes with each opening, so that the dialog starts afresh.
  serial: number;
}

export const closedDialog = { value: null, open: false, serial: 0 } as const;

export function EditDialogFrame({
  open,
  title,
  onClose,
  children,
}: {
  open: boolean;
  title: string;
  onClose(): void;
  children: ReactNode;
}) {
  return (
    <Modal open={open} onClose={onClose} className="detail-dialog results-edit-dialog" exitMs={DIALOG_EXIT_MS}>
      <DialogHead title={title} onClose={onClose} />
      <div className="detail-dialog-section">{children}</div>
    </Modal>
  );
}

function ChoiceList<T>({
  choices,
  label,
  title,
  onChoose,
}: {
  choices: readonly T[];
  label(choice: T): string;
  title?(choice: T): string;
  onChoose(choice: T): void;
}) {
  return (
    <div className="results-choices">
      {choices.map((choice, index) => (
        <button
          key={index}
          type="button"
          className="outline results-choice"
          title={title?.(choice)}
          onClick={() => onChoose(choice)}
        >
          <span className="cut-text">{label(choice)}</span>
        </button>
      ))}
    </div>
  );
}

// For an elective seen from a class the user first says which subject of
// the block is meant; any other item names its one session.
function WithSession({
  item,
  question,
  lookups,
  children,
}: {
  item: GridItem;
  question: string;
  lookups: SchoolLookups;
  children(session: RosterSessionRef): ReactNode;
}) {
  const [chosen, setChosen] = useState<RosterSessionRef | null>(null);
  const sessions = sessionRefs(item);
  const session = item.kind === 'electiveClass' ? chosen : (sessions[0] ?? null);
  if (session) return <>{children(session)}</>;
  return (
    <>
      <p className="results-dialog-text">{question}</p>
      <ChoiceList
        choices={sessions}
        label={(choice) => lookups.subjectsById.get(choice.subjectId)?.name ?? MISSING}
        onChoose={(choice) => setChosen(choice)}
      />
    </>
  );
}

// A dialog that names a session (asking for the subject first when needed)
// and then offers the targets of the edit for it.
function SessionTargetDialog<T>({
  state,
  title,
  lookups,
  prompt,
  empty,
  targets,
  label,
  tooltip,
  onClose,
  onChoose,
}: {
  state: DialogState<GridItem>;
  title: string;
  lookups: SchoolLookups;
  prompt: string;
  empty: string;
  targets(session: RosterSessionRef): readonly T[];
  label(target: T): string;
  tooltip?(target: T): string;
  onClose(): void;
  onChoose(session: RosterSessionRef, target: T): void;
}) {
  const { t } = useI18n();
  if (!state.value) return null;
  return (
    <EditDialogFrame open={state.open} title={title} onClose={onClose}>
      <WithSession key={state.serial} item={state.value} question={t('results.swapPickSubject')} lookups={lookups}>
        {(session) => {
          const choices = targets(session);
          return (
            <>
              <p className="results-dialog-text">{prompt}</p>
              {choices.length === 0 ? (
                <p className="results-dialog-empty muted">{empty}</p>
              ) : (
                <ChoiceList
                  choices={choices}
                  label={label}
                  title={tooltip}
                  onChoose={(target) => {
                    onClose();
                    onChoose(session, target);
                  }}
                />
              )}
            </>
          );
        }}
      </WithSession>
    </EditDialogFrame>
  );
}

interface SessionDialogProps {
  state: DialogState<GridItem>;
  roster: RosterSolution;
  lookups: SchoolLookups;
  onClose(): void;
}

export function SwapDialog({
  roster,
  onSwap,
  ...props
}: SessionDialogProps & { onSwap(a: RosterSessionRef, b: RosterSessionRef): void }) {
  const { t } = useI18n();
  return (
    <SessionTargetDialog
      {...props}
      title={t('results.swapTitle')}
      prompt={t('results.swapPickTarget')}
      empty={t('results.swapEmpty')}
      targets={(session) => swapCandidates(roster, session, props.lookups)}
      label={(candidate) => candidate.text}
      tooltip={(candidate) => candidate.text}
      onChoose={(session, candidate) => onSwap(session, candidate.session)}
    />
  );
}

export function MoveDialog({
  roster,
  rooms,
  onMove,
  ...props
}: SessionDialogProps & {
  // The current school's rooms.
  rooms: readonly RoomDto[];
  onMove(session: RosterSessionRef, roomId: Uuid): void;
}) {
  const { t } = useI18n();
  return (
    <SessionTargetDialog
      {...props}
      title={t('results.moveTitle')}
      prompt={t('results.movePickRoom')}
      empty={t('results.moveEmpty')}
      targets={(session) => freeRooms(roster, rooms, session.slot)}
      label={(room) => room.name}
      onChoose={(session, room) => onMove(session, room.id)}
    />
  );
}

export interface AssignTarget {
  slot: SlotRef;
  teacherId: Uuid;
  teacherName: string;
}

function AssignForm({
  target,
  activities,
  onClose,
  onAssign,
}: {
  target: AssignTarget;
  activities: readonly ComplementaryActivityDto[];
  onClose(): void;
  onAssign(activityId: Uuid): void;
}) {
  const { t } = useI18n();
  const [activityId, setActivityId] = useState('');
  return (
    <>
      <p className="results-dialog-text">{t('results.assignComplementaryHint', { teacher: target.teacherName })}</p>
      <SearchSelect
        className="cell-select"
        options={activities.map((activity) => ({ id: activity.id, label: `${activity.code} · ${activity.name}` }))}
        value={activityId}
        onChange={setActivityId}
        ariaLabel={t('results.assignComplementaryTitle')}
      />
      <div className="results-dialog-actions">
        <button type="button" className="outline" onClick={onClose}>
          {t('common.cancel')}
        </button>
        <button
          type="button"
          disabled={!activityId}
          onClick={() => {
            onClose();
            onAssign(activityId);
          }}
        >
          {t('common.confirm')}
        </button>
      </div>
    </>
  );
}

export function AssignComplementaryDialog({
  state,
  activities,
  onClose,
  onAssign,
}: {
  state: DialogState<AssignTarget>;
  // The current school's complementary activities.
  activities: readonly ComplementaryActivityDto[];
  onClose(): void;
  onAssign(target: AssignTarget, activityId: Uuid): void;
}) {
  const { t } = useI18n();
  const target = state.value;
  if (!target) return null;
  return (
    <EditDialogFrame open={state.open} title={t('results.assignComplementaryTitle')} onClose={onClose}>
      <AssignForm
        key={state.serial}
        target={target}
        activities={activities}
        onClose={onClose}
        onAssign={(activityId) => onAssign(target, activityId)}
      />
    </EditDialogFrame>
  );
}
