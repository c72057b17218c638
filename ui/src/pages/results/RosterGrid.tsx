import { memo, useMemo, type MouseEvent } from 'react';
import type { DayOfWeek, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { WEEKDAYS } from '../../school/domain';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { useCursorTooltip, type TooltipBind } from '../../widgets';
import { ItemCard } from './ItemCard';
import { hhmm, type GridItem, type GridMode, type GridRow, type GridRowCells } from './rosterGrid';

export interface GridHandlers {
  onOpen(item: GridItem): void;
  // Each answers whether it opened a menu at the pointer.
  onItemMenu(item: GridItem, x: number, y: number): boolean;
  onCellMenu(row: GridRow, day: DayOfWeek, x: number, y: number): boolean;
}

interface GridContext extends GridHandlers {
  mode: GridMode;
  teacherId: Uuid | null;
  lookups: SchoolLookups;
  bind: TooltipBind;
}

export interface RosterGridProps extends GridHandlers {
  rows: readonly GridRowCells[];
  mode: GridMode;
  teacherId: Uuid | null;
  lookups: SchoolLookups;
}

export const timeRange = (start: string, end: string) => `${hhmm(start)}–${hhmm(end)}`;

// The week as a table: a time column and one column per weekday. Rows are
// memoised and their cells keep their item lists while nothing they show
// changed, so a tooltip or a dialog re-renders no cell. The handlers must
// stay the same functions from one render to the next.
export function RosterGrid({ rows, mode, teacherId, lookups, onOpen, onItemMenu, onCellMenu }: RosterGridProps) {
  const { t } = useI18n();
  const { bind, tooltip } = useCursorTooltip();
  const context = useMemo<GridContext>(
    () => ({ mode, teacherId, lookups, bind, onOpen, onItemMenu, onCellMenu }),
    [mode, teacherId, lookups, bind, onOpen, onItemMenu, onCellMenu],
  );
  return (
    <div className="results-grid-scroll">
      <table className="results-grid" data-mode={mode}>
        <thead>
          <tr>
            <th scope="col" className="results-time-head">
              {t('common.time')}
            </th>
            {WEEKDAYS.map((day) => (
              <th key={day} scope="col">
                {t(`day.${day}`)}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {rows.map((entry) => (
            <GridRowView key={entry.row.key} entry={entry} context={context} />
          ))}
        </tbody>
      </table>
      {tooltip}
    </div>
  );
}

const GridRowView = memo(function GridRowView({ entry, context }: { entry: GridRowCells; context: GridContext }) {
  const { t } = useI18n();
  const { row, cells, emptyBreak } = entry;
  return (
    <tr className={row.isBreak ? 'is-break' : undefined}>
      <th scope="row" className="results-time mono">
        {timeRange(row.start, row.end)}
      </th>
      {emptyBreak && context.mode !== 'teacher' ? (
        <td className="results-break-row" colSpan={WEEKDAYS.length}>
          {t('bell.break')}
        </td>
      ) : (
        WEEKDAYS.map((day, index) => (
          <GridCell key={day} day={day} row={row} items={cells[index]!} context={context} />
        ))
      )}
    </tr>
  );
});

const GridCell = memo(function GridCell({
  day,
  row,
  items,
  context,
}: {
  day: DayOfWeek;
  row: GridRow;
  items: readonly GridItem[];
  context: GridContext;
}) {
  const { t } = useI18n();
  const menuAt = (open: (x: number, y: number) => boolean) => (event: MouseEvent) => {
    event.stopPropagation();
    if (open(event.clientX, event.clientY)) event.preventDefault();
  };
  return (
    <td
      className={row.isBreak ? 'results-cell results-cell-break' : 'results-cell'}
      onContextMenu={menuAt((x, y) => context.onCellMenu(row, day, x, y))}
    >
      {items.map((item, index) => (
        <div key={index} className="results-item" onContextMenu={menuAt((x, y) => context.onItemMenu(item, x, y))}>
          <ItemCard
            item={item}
            mode={context.mode}
            teacherId={context.teacherId}
            lookups={context.lookups}
            bind={context.bind}
            onOpen={() => context.onOpen(item)}
          />
        </div>
      ))}
      {row.isBreak && items.length === 0 && <span className="results-break-hint">{t('bell.break')}</span>}
    </td>
  );
});
