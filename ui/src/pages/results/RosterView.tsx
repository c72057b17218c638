import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import type { DayOfWeek, RosterEditCommand, RosterSolution, SchoolDetail, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { ContextMenu, SearchSelect, type ContextMenuItem, type ContextMenuState } from '../../widgets';
import { compareNatural } from '../../widgets/compareNatural';
import {
  AssignComplementaryDialog,
  closedDialog,
  MoveDialog,
  SwapDialog,
  type AssignTarget,
  type DialogState,
} from './EditDialogs';
import { teacherName } from './names';
import { slotRef } from './rosterEdits';
import { RosterGrid } from './RosterGrid';
import {
  entityOptions,
  GRID_MODES,
  gridCells,
  gridRows,
  pinKeys,
  selectedEntity,
  selectedItems,
  type GridItem,
  type GridMode,
  type GridRow,
} from './rosterGrid';
import { SessionDetail } from './SessionDetail';
import { Pills } from './Pills';
import { ResultsInsights } from './WorkloadInsights';

const modeLabels = {
  class: 'results.byClass',
  teacher: 'results.byTeacher',
  room: 'results.byRoom',
  oncall: 'results.onCall',
} as const;

function useDialog<T>() {
  const [state, setState] = useState<DialogState<T>>(closedDialog);
  const show = useCallback(
    (value: T) => setState((previous) => ({ value, open: true, serial: previous.serial + 1 })),
    [],
  );
  const close = useCallback(() => setState((previous) => ({ ...previous, open: false })), []);
  return { state, show, close };
}

// Focus in a field keeps the arrow keys for the field.
const typingIn = (element: Element | null) =>
  element instanceof HTMLInputElement ||
  element instanceof HTMLTextAreaElement ||
  (element instanceof HTMLElement && element.isContentEditable);

export interface RosterViewProps {
  roster: RosterSolution;
  // The current school: bell schedule, pins, rooms, activities and options.
  school: SchoolDetail;
  // Names as at the roster's version (else the current school's), and the
  // school they come from.
  lookups: SchoolLookups;
  namesSchool: SchoolDetail;
  // The current school's names, for the edit dialogs' wording.
  currentLookups: SchoolLookups;
  requestEdit(edit: RosterEditCommand): void;
}

// The roster as a weekly grid by class, teacher, room or on-call duty, with
// the details of a session, the context menus of manual edits and the
// workload insights.
export function RosterView({ roster, school, lookups, namesSchool, currentLookups, requestEdit }: RosterViewProps) {
  const { t } = useI18n();
  const [mode, setMode] = useState<GridMode>('class');
  const [chosen, setChosen] = useState<Partial<Record<GridMode, Uuid>>>({});
  const detail = useDialog<GridItem>();
  const swap = useDialog<GridItem>();
  const move = useDialog<GridItem>();
  const assign = useDialog<AssignTarget>();
  const [menu, setMenu] = useState<ContextMenuState | null>(null);

  const options = useMemo(() => entityOptions(school, mode), [school, mode]);
  const entityId = selectedEntity(options, chosen[mode]);
  const rows = useMemo(() => gridRows(roster, school.bellSchedule), [roster, school.bellSchedule]);
  const pins = useMemo(() => pinKeys(school), [school]);
  const items = useMemo(
    () => selectedItems(roster, { mode, entityId }, lookups, pins),
    [roster, mode, entityId, lookups, pins],
  );
  const cells = useMemo(() => gridCells(rows, items), [rows, items]);
  const teacherId = mode === 'teacher' ? entityId : null;
  const menusEnabled = roster.version !== null && roster.version !== undefined;

  // The grid's handlers stay the same functions; they read the latest
  // state through this ref.
  const latest = useRef({ t, mode, teacherId, menusEnabled, lookups, currentLookups, requestEdit });
  latest.current = { t, mode, teacherId, menusEnabled, lookups, currentLookups, requestEdit };

  const { show: showDetail } = detail;
  const { show: showSwap } = swap;
  const { show: showMove } = move;
  const { show: showAssign } = assign;
  const onOpen = useCallback((item: GridItem) => showDetail(item), [showDetail]);

  const onItemMenu = useCallback(
    (item: GridItem, x: number, y: number) => {
      const { t, teacherId, menusEnabled, lookups, requestEdit } = latest.current;
      if (!menusEnabled) return false;
      const slot = slotRef(item.slot);
      let entries: ContextMenuItem[] = [];
      switch (item.kind) {
        case 'regular':
        case 'electiveSubject':
        case 'electiveClass':
          entries = [
            { key: 'swap', label: t('results.menuSwapRoom'), onSelect: () => showSwap(item) },
            { key: 'move', label: t('results.menuMoveRoom'), onSelect: () => showMove(item) },
          ];
          break;
        case 'onCall':
          if (teacherId) {
            entries = [
              {
                key: 'unassign',
                label: t('results.menuUnassignOnCall'),
                onSelect: () => requestEdit({ kind: 'unassignOnCall', slot, teacherId }),
              },
            ];
          }
          break;
        case 'onCallDuty':
          entries = item.session.teacherIds
            .map((id) => ({ id, name: teacherName(lookups, id) }))
            .sort((a, b) => compareNatural(a.name, b.name))
            .map(({ id, name }) => ({
              key: id,
              label: t('results.menuUnassignOnCallFor', { name }),
              onSelect: () => requestEdit({ kind: 'unassignOnCall', slot, teacherId: id }),
            }));
          break;
        case 'complementary':
          if (teacherId) {
            const activityId = item.session.activityId;
            entries = [
              {
                key: 'unassign',
                label: t('results.menuUnassignComplementary'),
                onSelect: () => requestEdit({ kind: 'unassignComplementary', slot, teacherId, activityId }),
              },
            ];
          }
          break;
      }
      if (entries.length === 0) return false;
      setMenu({ x, y, items: entries });
      return true;
    },
    [showSwap, showMove],
  );

  const onCellMenu = useCallback(
    (row: GridRow, day: DayOfWeek, x: number, y: number) => {
      const { t, mode, teacherId, menusEnabled, currentLookups, requestEdit } = latest.current;
      if (!menusEnabled || mode !== 'teacher' || !teacherId) return false;
      const slot = { dayOfWeek: day, start: row.start, end: row.end };
      const entries: ContextMenuItem[] = [
        {
          key: 'onCall',
          label: t('results.menuAssignOnCall'),
          onSelect: () => requestEdit({ kind: 'assignOnCall', slot, teacherId }),
        },
      ];
      if (!row.isBreak) {
        entries.push({
          key: 'complementary',
          label: t('results.menuAssignComplementary'),
          onSelect: () => showAssign({ slot, teacherId, teacherName: teacherName(currentLookups, teacherId) }),
        });
      }
      setMenu({ x, y, items: entries });
      return true;
    },
    [showAssign],
  );

  // Arrow keys step through the entities of the mode, wrapping around.
  const anyDialog = detail.state.open || swap.state.open || move.state.open || assign.state.open || menu !== null;
  useEffect(() => {
    if (anyDialog || options.length < 2) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
      if (event.metaKey || event.ctrlKey || event.altKey || typingIn(document.activeElement)) return;
      event.preventDefault();
      const index = options.findIndex((option) => option.id === entityId);
      const step = event.key === 'ArrowRight' ? 1 : -1;
      const next = options[(index + step + options.length) % options.length]!;
      setChosen((previous) => ({ ...previous, [mode]: next.id }));
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [anyDialog, options, entityId, mode]);

  const version = roster.version;
  return (
    <>
      <section className="panel results-view">
        <div className="panel-head results-toolbar">
          <h2 className="panel-title">
            {version === null || version === undefined ? t('results.view') : `${t('results.view')} #${version}`}
          </h2>
          <div className="panel-head-aside">
            <Pills
              options={GRID_MODES.map((id) => ({ id, label: t(modeLabels[id]) }))}
              value={mode}
              onChange={setMode}
            />
            {mode !== 'oncall' && (
              <SearchSelect
                className="results-entity-select"
                options={options}
                value={entityId}
                onChange={(id) => setChosen((previous) => ({ ...previous, [mode]: id }))}
                ariaLabel={t('results.view')}
              />
            )}
          </div>
        </div>
        <RosterGrid
          rows={cells}
          mode={mode}
          teacherId={teacherId}
          lookups={lookups}
          onOpen={onOpen}
          onItemMenu={onItemMenu}
          onCellMenu={onCellMenu}
        />
      </section>
      <ResultsInsights roster={roster} school={namesSchool} lookups={lookups} />

      <SessionDetail item={detail.state.value} open={detail.state.open} lookups={lookups} onClose={detail.close} />
      <SwapDialog
        state={swap.state}
        roster={roster}
        lookups={lookups}
        onClose={swap.close}
        onSwap={(a, b) => requestEdit({ kind: 'swapRooms', a, b })}
      />
      <MoveDialog
        state={move.state}
        roster={roster}
        rooms={school.rooms}
        lookups={lookups}
        onClose={move.close}
        onMove={(session, roomId) => requestEdit({ kind: 'moveToRoom', session, roomId })}
      />
      <AssignComplementaryDialog
        state={assign.state}
        activities={school.complementaryActivities}
        onClose={assign.close}
        onAssign={(target, activityId) =>
          requestEdit({ kind: 'assignComplementary', slot: target.slot, teacherId: target.teacherId, activityId })
        }
      />
      <ContextMenu menu={menu} onClose={() => setMenu(null)} />
    </>
  );
}
