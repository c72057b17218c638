import { useMemo, useState, type MutableRefObject } from 'react';
import { commandClient } from '../../../commands/commandClient';
import type { SchoolDetail, TurnDto, Uuid } from '../../../commands/records';
import { useConfirm } from '../../../confirm/ConfirmProvider';
import { useI18n } from '../../../i18n/I18nProvider';
import { EmptyState } from '../../../widgets/Page';
import { useSchoolCommand } from '../../common/useSchoolCommand';
import { columnSlotIds, rowSlotIds, slotGrid } from '../../slotGrid/slotGrid';
import { hhmm } from '../../slotGrid/time';
import { paintedOr, usePaint } from '../../slotGrid/usePaint';
import { onCallSlotsAmong, turnColor } from './turnRules';

// The brush: a turn, or none ("No turn").
export type Brush = Uuid | null;
type BrushChoice = { turnId: Brush } | undefined;

// The selected brush; a turn that no longer exists falls back to the first
// turn, or to "No turn" when there is none.
export function effectiveBrush(choice: BrushChoice, turns: readonly TurnDto[]): Brush {
  if (choice && (choice.turnId === null || turns.some((turn) => turn.id === choice.turnId))) return choice.turnId;
  return turns[0]?.id ?? null;
}

// The slots of the week painted into turns with a brush. Taking slots that
// require on-call out of their turn asks once per opening of the dialog.
export function TurnPainter({
  school,
  noTurnConfirmed,
}: {
  school: SchoolDetail;
  // Held by the dialog, so that it lasts until the dialog closes.
  noTurnConfirmed: MutableRefObject<boolean>;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirm = useConfirm();
  const [choice, setChoice] = useState<BrushChoice>(undefined);
  const brush = effectiveBrush(choice, school.turns);
  const grid = useMemo(() => slotGrid(school.bellSchedule), [school.bellSchedule]);
  const turnIndex = new Map(school.turns.map((turn, index) => [turn.id, index]));

  const gesture = usePaint<Brush, 'cell'>(async (ids, turnId) => {
    if (turnId === null && !noTurnConfirmed.current) {
      const count = onCallSlotsAmong(school.bellSchedule, ids);
      if (count > 0) {
        const accepted = await confirm({
          title: t('oncall.noTurnWarnTitle'),
          body: t('oncall.noTurnWarnBody'),
          details: [t('oncall.noTurnWarnDetail', { count })],
          danger: true,
          confirmLabel: t('oncall.noTurnWarnConfirm'),
        });
        if (!accepted) return;
        noTurnConfirmed.current = true;
      }
    }
    await run((schoolId) => commandClient.setTimeSlotsTurn(schoolId, ids, turnId));
  });

  const brushes: { turnId: Brush; label: string; color?: string }[] = [
    ...school.turns.map((turn, index) => ({ turnId: turn.id, label: turn.name, color: turnColor(index) })),
    { turnId: null, label: t('oncall.brushUnassigned') },
  ];
  const brushName = school.turns.find((turn) => turn.id === brush)?.name;

  return (
    <>
      <div className="turn-brushes" role="radiogroup" aria-label={t('oncall.brushLabel')}>
        {brushes.map((option) => (
          <button
            key={option.turnId ?? 'none'}
            type="button"
            role="radio"
            aria-checked={brush === option.turnId}
            className={brush === option.turnId ? 'turn-brush is-selected' : 'turn-brush'}
            onClick={() => setChoice({ turnId: option.turnId })}
          >
            <span
              className={option.color ? 'turn-swatch' : 'turn-swatch is-none'}
              style={option.color ? { background: option.color } : undefined}
              aria-hidden="true"
            />
            {option.label}
          </button>
        ))}
      </div>
      {school.bellSchedule.length === 0 ? (
        <EmptyState compact title={t('oncall.noSlotsTitle')} hint={t('common.defineBellFirst')} />
      ) : (
        <table className="slot-grid turn-grid">
          <thead>
            <tr>
              <th className="turn-grid-time">{t('common.time')}</th>
              {grid.days.map((day, column) => {
                const ids = columnSlotIds(grid, column);
                return (
                  <th key={day}>
                    {ids.length === 0 ? (
                      t(`day.${day}`)
                    ) : (
                      <button
                        type="button"
                        className="slot-grid-head"
                        title={t('oncall.assignColTooltip')}
                        onClick={() => gesture.commit(ids, brush)}
                      >
                        {t(`day.${day}`)}
                      </button>
                    )}
                  </th>
                );
              })}
            </tr>
          </thead>
          <tbody>
            {grid.rows.map((row) => (
              <tr key={`${row.start}|${row.end}`}>
                <th>
                  <button
                    type="button"
                    className="slot-grid-time mono"
                    title={t('oncall.assignRowTooltip')}
                    onClick={() => {
                      const ids = rowSlotIds(row);
                      if (ids.length > 0) gesture.commit(ids, brush);
                    }}
                  >
                    {hhmm(row.start)}–{hhmm(row.end)}
                  </button>
                </th>
                {row.cells.map((cell, column) => {
                  if (!cell) return <td key={column} className="slot-grid-empty" />;
                  const turnId = paintedOr(gesture.paint, cell.id, cell.turnId);
                  const index = turnId === null ? undefined : turnIndex.get(turnId);
                  const turn = index === undefined ? undefined : school.turns[index];
                  return (
                    <td key={column}>
                      <button
                        type="button"
                        className={turn ? 'slot-grid-cell has-turn' : 'slot-grid-cell'}
                        style={turn ? { background: turnColor(index!) } : undefined}
                        title={turn?.name ?? t('oncall.brushUnassigned')}
                        onPointerDown={(event) => {
                          if (event.button === 0) gesture.press('cell', [cell.id], brush);
                        }}
                        onPointerEnter={() => gesture.enter('cell', [cell.id])}
                        onKeyDown={(event) => {
                          if (event.key !== 'Enter' && event.key !== ' ') return;
                          event.preventDefault();
                          gesture.commit([cell.id], brush);
                        }}
                      >
                        <span className="cut-text">{turn?.name ?? '—'}</span>
                      </button>
                    </td>
                  );
                })}
              </tr>
            ))}
          </tbody>
        </table>
      )}
      {brushName !== undefined && <p className="faint turn-brush-note">{t('oncall.brushActiveNote', { name: brushName })}</p>}
    </>
  );
}
