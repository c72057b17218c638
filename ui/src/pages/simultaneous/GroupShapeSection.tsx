import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { BlockPattern, SimultaneousGroupDto } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { BlockPatternEditor } from '../../school/lessonSpread';
import type { TooltipBind } from '../../widgets/CursorTooltip';
import { useSchoolCommand } from '../common/useSchoolCommand';
import type { MemberFacts } from '../groupMembers/members';
import { groupShape, shapeSignature } from './simultaneousRules';

// The weekly shape the members share. While they differ, a shape is chosen
// locally and then given to every member at once.
export function GroupShapeSection({
  group,
  members,
  classDays,
  tooltipBind,
}: {
  group: SimultaneousGroupDto;
  members: readonly MemberFacts[];
  classDays: number;
  tooltipBind: TooltipBind;
}) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const { shaped, aligned } = groupShape(members);
  const first = shaped[0];
  const signatures = shaped.map((facts) => shapeSignature(facts.pattern!)).join(',');
  const [local, setLocal] = useState<{ pattern: BlockPattern | undefined; signatures: string }>({
    pattern: first?.pattern,
    signatures,
  });
  if (local.signatures !== signatures) setLocal({ pattern: first?.pattern, signatures });

  if (!first) return null;
  const slots = first.weeklySlots ?? 1;
  const send = (blockPattern: BlockPattern) =>
    void run((schoolId) => commandClient.setSimultaneousGroupPattern(schoolId, group.id, blockPattern));

  return (
    <div className="group-shape">
      <p className="section-label">{t('simultaneous.weeklyShape')}</p>
      {aligned ? (
        <BlockPatternEditor pattern={first.pattern!} slots={slots} classDays={classDays} onChange={send} tooltipBind={tooltipBind} />
      ) : (
        <div className="group-shape-align">
          <p className="group-shape-warning" role="alert">
            {t('simultaneous.patternMismatch')}
          </p>
          <BlockPatternEditor
            pattern={local.pattern ?? first.pattern!}
            slots={slots}
            classDays={classDays}
            onChange={(pattern) => setLocal({ pattern, signatures })}
            tooltipBind={tooltipBind}
          />
          <button type="button" className="size-sm" onClick={() => send(local.pattern ?? first.pattern!)}>
            {t('simultaneous.alignAll')}
          </button>
        </div>
      )}
    </div>
  );
}
