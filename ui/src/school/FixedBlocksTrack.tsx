import { useEffect, useRef, type MouseEvent } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import type { TooltipBind } from '../widgets/CursorTooltip';
import {
  GAP_GLYPH,
  addGap,
  clearGap,
  daysNeeded,
  formatBlockPattern,
  joinBlocks,
  splitBlock,
  type FixedBlocks,
} from './blockPattern';
import './schoolWidgets.css';

// A click on a cut connector waits this long for a second click, which
// turns it into a double click.
export const DOUBLE_CLICK_MS = 220;

export interface FixedBlocksTrackProps {
  blocks: readonly number[];
  // One per neighbouring pair of blocks.
  gaps: readonly number[];
  maxBlocks: number;
  classDays: number;
  onChange(pattern: FixedBlocks): void;
  tooltipBind: TooltipBind;
}

// The week's blocks as a row of slot cells. A link between two cells of a
// block splits it there; a cut between two blocks joins them (or clears the
// free days between them) on a click, and requires one more free day on a
// double or right click.
export function FixedBlocksTrack({ blocks, gaps, maxBlocks, classDays, onChange, tooltipBind }: FixedBlocksTrackProps) {
  const { t } = useI18n();
  const pending = useRef(new Map<number, ReturnType<typeof setTimeout>>());

  useEffect(() => {
    const timers = pending.current;
    return () => {
      for (const timer of timers.values()) clearTimeout(timer);
      timers.clear();
    };
  }, []);

  const atMax = blocks.length >= maxBlocks;
  const roomForGap = classDays <= 0 || daysNeeded(blocks, gaps) < classDays;
  const canSplit = !atMax && roomForGap;

  const cancelPending = (cut: number) => {
    const timer = pending.current.get(cut);
    if (timer !== undefined) clearTimeout(timer);
    pending.current.delete(cut);
  };

  const onCutClick = (cut: number) => {
    cancelPending(cut);
    const single = () => {
      pending.current.delete(cut);
      if ((gaps[cut] ?? 0) > 0) onChange({ blocks: [...blocks], gaps: clearGap(gaps, cut) });
      else onChange(joinBlocks(blocks, gaps, cut));
    };
    pending.current.set(cut, setTimeout(single, DOUBLE_CLICK_MS));
  };

  const onCutDouble = (cut: number, event?: MouseEvent) => {
    event?.preventDefault();
    cancelPending(cut);
    if (roomForGap) onChange({ blocks: [...blocks], gaps: addGap(gaps, cut) });
  };

  const splitReason = atMax ? t('assignments.blockPattern.maxBlocks') : t('assignments.blockPattern.gapMax');
  const cells = blocks.flatMap((length, blockIndex) => {
    const slots = [];
    for (let cell = 0; cell < length; cell += 1) {
      if (cell > 0) {
        slots.push(
          <button
            key={`link-${cell}`}
            type="button"
            className="track-link"
            aria-label={t('assignments.blockPattern.split')}
            aria-disabled={!canSplit || undefined}
            {...tooltipBind(canSplit ? t('assignments.blockPattern.split') : splitReason)}
            onClick={() => canSplit && onChange(splitBlock(blocks, gaps, blockIndex, cell))}
          />,
        );
      }
      slots.push(<span key={`cell-${cell}`} className="track-cell" />);
    }
    const parts = [
      <span key={`block-${blockIndex}`} className="track-block">
        <span className="track-length">{length}</span>
        {slots}
      </span>,
    ];
    if (blockIndex < blocks.length - 1) {
      const gap = gaps[blockIndex] ?? 0;
      const action = gap > 0 ? t('assignments.blockPattern.gapRemove') : t('assignments.blockPattern.join');
      const tooltip = roomForGap ? `${action}\n${t('assignments.blockPattern.gapAdd')}` : action;
      parts.push(
        <button
          key={`cut-${blockIndex}`}
          type="button"
          className={gap > 0 ? 'track-cut has-gap' : 'track-cut'}
          aria-label={action}
          {...tooltipBind(tooltip)}
          onClick={() => onCutClick(blockIndex)}
          onDoubleClick={(event) => onCutDouble(blockIndex, event)}
          onContextMenu={(event) => onCutDouble(blockIndex, event)}
        >
          {gap > 0 && <span className="track-gap">{gap > 1 ? `${GAP_GLYPH}×${gap}` : GAP_GLYPH}</span>}
        </button>,
      );
    }
    return parts;
  });

  return (
    <div className="fixed-blocks-track" role="group" aria-label={`${t('assignments.blockPattern.fixed')}: ${formatBlockPattern(blocks, gaps)}`}>
      {cells}
    </div>
  );
}
