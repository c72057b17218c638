import { useI18n } from '../../i18n/I18nProvider';

// Three candidate weeks, and the one kept: a picture of how the goals
// choose among timetables that all meet the rules. Decoration only.
const candidates = [
  [1, 0, 1, 1, 0, 1, 0, 1, 1],
  [0, 1, 1, 0, 1, 0, 1, 1, 0],
  [1, 1, 0, 0, 1, 1, 0, 0, 1],
];
const chosen = [1, 1, 1, 1, 1, 0, 1, 1, 0];

function MiniGrid({ cells, kept }: { cells: number[]; kept?: boolean }) {
  return (
    <span className={kept ? 'mini-grid is-kept' : 'mini-grid'} aria-hidden="true">
      {cells.map((filled, index) => (
        <span key={index} className={filled ? 'mini-cell is-filled' : 'mini-cell'} />
      ))}
    </span>
  );
}

export function ChoiceCard({ active, total }: { active: number; total: number }) {
  const { t } = useI18n();
  return (
    <section className="panel choice-card">
      <div className="choice-picture" aria-hidden="true">
        {candidates.map((cells, index) => (
          <MiniGrid key={index} cells={cells} />
        ))}
        <span className="choice-arrow">›</span>
        <MiniGrid cells={chosen} kept />
        <span className="choice-check">✓</span>
      </div>
      <div className="choice-text">
        <div className="eyebrow">{t('tuning.chooseHeading')}</div>
        <p>{t('tuning.chooseBody')}</p>
        <p className="choice-count">{t('tuning.goalsActive', { active, total })}</p>
      </div>
    </section>
  );
}
