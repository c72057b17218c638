import type { ElasticSnapshot } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { TitledPanel } from './TitledPanel';
import { scoreFill, scoreRows } from './scoreboard';

// How much of the school the best roster so far satisfies, measure by measure.
export function Scoreboard({ snapshot }: { snapshot: ElasticSnapshot }) {
  const { t } = useI18n();
  return (
    <TitledPanel className="scoreboard" title={t('optimizer.scoreboardTitle')}>
      <ul className="score-rows">
        {scoreRows(snapshot).map((row) => (
          <li key={row.label} className={`score-row ${row.met === row.total ? 'is-ok' : 'is-short'}`}>
            <span className="score-label">{t(row.label)}</span>
            <span className="score-bar" aria-hidden="true">
              <span style={{ width: scoreFill(row) }} />
            </span>
            <span className="score-count mono">
              {row.met}/{row.total}
            </span>
          </li>
        ))}
      </ul>
    </TitledPanel>
  );
}
