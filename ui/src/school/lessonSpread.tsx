import type { BlockPattern, TimeSlotDto } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import type { TooltipBind } from '../widgets/CursorTooltip';
import { SearchSelect } from '../widgets/SearchSelect';
import { defaultBlocks, normalizeGaps } from './blockPattern';
import { FixedBlocksTrack } from './FixedBlocksTrack';
import './schoolWidgets.css';

// The number of days of the week that have at least one class period.
export function classDayCount(bellSchedule: readonly TimeSlotDto[]): number {
  return new Set(bellSchedule.filter((slot) => slot.kind === 'Class').map((slot) => slot.dayOfWeek)).size;
}

export interface BlockPatternEditorProps {
  pattern: BlockPattern;
  // The weekly slots the pattern lays out.
  slots: number;
  classDays: number;
  onChange(pattern: BlockPattern): void;
  tooltipBind: TooltipBind;
}

// The weekly shape of a requirement or an elective block: spread over the
// week, or fixed blocks edited on a track. A spread needs a class day per
// slot.
export function BlockPatternEditor({ pattern, slots, classDays, onChange, tooltipBind }: BlockPatternEditorProps) {
  const { t } = useI18n();
  const tooManyToSpread = classDays > 0 && slots > classDays;
  return (
    <div className="block-pattern-editor">
      <SearchSelect
        options={[
          { id: 'spread', label: t('assignments.blockPattern.spread'), disabled: tooManyToSpread },
          { id: 'fixedBlocks', label: t('assignments.blockPattern.fixed') },
        ]}
        value={pattern.kind}
        searchable={false}
        sorted={false}
        ariaLabel={t('assignments.blockPattern.col')}
        onChange={(kind) =>
          onChange(
            kind === 'spread'
              ? { kind: 'spread' }
              : { kind: 'fixedBlocks', blocks: defaultBlocks(slots, classDays), gaps: [] },
          )
        }
      />
      {pattern.kind === 'spread' && tooManyToSpread && (
        <p className="block-pattern-warning" role="alert">
          {t('assignments.blockPattern.tooManyForSpread')}
        </p>
      )}
      {pattern.kind === 'fixedBlocks' && (
        <FixedBlocksTrack
          blocks={pattern.blocks}
          gaps={normalizeGaps(pattern.blocks, pattern.gaps)}
          maxBlocks={classDays > 0 ? Math.min(classDays, slots) : slots}
          classDays={classDays}
          onChange={(next) => onChange({ kind: 'fixedBlocks', ...next })}
          tooltipBind={tooltipBind}
        />
      )}
    </div>
  );
}
