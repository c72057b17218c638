import { useMemo, useRef, type KeyboardEvent, type PointerEvent } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { ClassGroupDto, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { columnSlotIds, rectangleSlotIds, rowSlotIds, slotGrid, type CellPosition } from '../slotGrid/slotGrid';
import { paintedOr, usePaint } from '../slotGrid/usePaint';
import { hhmm } from '../slotGrid/time';
import { blockTarget, type BlockAnchor } from './blockPaint';
import { classSlots } from './classFigures';

type Origin = 'cell' | 'day' | 'row';

const isActivation = (event: KeyboardEvent) => event.key === 'Enter' || event.key === ' ';

// The class slots of the week, each free or blocked for one class group.
// Cells, day heads and row buttons paint by press and drag; Shift extends
// from the last cell pressed.
export function BlockGrid({ group, school }: { group: ClassGroupDto; school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const grid = useMemo(() => slotGrid(classSlots(school.bellSchedule)), [school.bellSchedule]);
  const stored = useMemo(
    () =>
      new Set(
        school.classGroupSlotBlocks.filter((block) => block.classGroupId === group.id).map((block) => block.timeSlotId),
      ),
    [school.classGroupSlotBlocks, group.id],
  );
  const gesture = usePaint<boolean, Origin>((ids, blocked) =>
    run((schoolId) => commandClient.setClassGroupSlotBlocks(schoolId, group.id, ids, blocked)),
  );
  const anchor = useRef<BlockAnchor | null>(null);

  const shownBlocked = (id: string) => paintedOr(gesture.paint, id, stored.has(id));
  const allShownBlocked = (ids: readonly string[]) => ids.length > 0 && ids.every(shownBlocked);

  const pressCell = (position: CellPosition, id: string, shift: boolean, drag: boolean) => {
    if (shift && anchor.current) {
      gesture.commit(rectangleSlotIds(grid, anchor.current, position), anchor.current.target);
      return;
    }
    const target = !shownBlocked(id);
    anchor.current = { ...position, target };
    if (drag) gesture.press('cell', [id], target);
    else gesture.commit([id], target);
  };

  // A day head or a row button: every slot it holds, by press or by key.
  const groupHandlers = (origin: Origin, ids: string[]) => ({
    onPointerDown: (event: PointerEvent) => {
      if (event.button !== 0 || ids.length === 0) return;
      gesture.press(origin, ids, blockTarget(ids, shownBlocked));
    },
    onPointerEnter: () => gesture.enter(origin, ids),
    onKeyDown: (event: KeyboardEvent) => {
      if (!isActivation(event)) return;
      event.preventDefault();
      if (ids.length > 0) gesture.commit(ids, blockTarget(ids, shownBlocked));
    },
  });

  return (
    <table className="slot-grid block-grid">
      <thead>
        <tr>
          <th>{t('common.time')}</th>
          {grid.days.map((day, column) => {
            const ids = columnSlotIds(grid, column);
            if (ids.length === 0) return <th key={day}>{t(`day.${day}`)}</th>;
            const all = allShownBlocked(ids);
            return (
              <th key={day}>
                <button
                  type="button"
                  className={all ? 'slot-grid-head is-blocked' : 'slot-grid-head'}
                  aria-pressed={all}
                  title={t(all ? 'classes.unblockColTooltip' : 'classes.blockColTooltip')}
                  {...groupHandlers('day', ids)}
                >
                  {t(`day.${day}`)}
                </button>
              </th>
            );
          })}
          <th>{t('classes.blockRowHeader')}</th>
        </tr>
      </thead>
      <tbody>
        {grid.rows.map((row, rowIndex) => {
          const ids = rowSlotIds(row);
          const all = allShownBlocked(ids);
          return (
            <tr key={`${row.start}|${row.end}`}>
              <th className="slot-grid-time mono">
                {hhmm(row.start)}–{hhmm(row.end)}
              </th>
              {row.cells.map((cell, column) => {
                if (!cell) return <td key={column} className="slot-grid-empty" />;
                const blocked = shownBlocked(cell.id);
                const position = { row: rowIndex, column };
                return (
                  <td key={column}>
                    <button
                      type="button"
                      className={blocked ? 'slot-grid-cell is-blocked' : 'slot-grid-cell'}
                      aria-pressed={blocked}
                      title={t(blocked ? 'classes.blockedTooltip' : 'classes.freeTooltip')}
                      onPointerDown={(event) => {
                        if (event.button === 0) pressCell(position, cell.id, event.shiftKey, true);
                      }}
                      onPointerEnter={() => gesture.enter('cell', [cell.id])}
                      onKeyDown={(event) => {
                        if (!isActivation(event)) return;
                        event.preventDefault();
                        pressCell(position, cell.id, event.shiftKey, false);
                      }}
                    >
                      {blocked ? t('classes.blockedLabel') : '—'}
                    </button>
                  </td>
                );
              })}
              <td>
                <button
                  type="button"
                  className="slot-grid-row-button size-sm outline"
                  title={t(all ? 'classes.unblockRowTooltip' : 'classes.blockRowTooltip')}
                  {...groupHandlers('row', ids)}
                >
                  {t(all ? 'classes.unblockRowLabel' : 'classes.blockRowLabel')}
                </button>
              </td>
            </tr>
          );
        })}
      </tbody>
    </table>
  );
}
