import { Fragment, type CSSProperties } from 'react';
import { useI18n } from '../../i18n/I18nProvider';
import type { TooltipBind } from '../../widgets';
import type { TeacherRowModel } from './teacherRowModel';

export interface DailyMinimum {
  enabled: boolean;
  minimum: number;
}

const tinted = (color: string) => ({ '--tag-color': color }) as CSSProperties;

// The load of a row as a sum: total = lessons + on-call + each
// complementary, the sum going under its total when the column is short of
// room. With nothing beside the lessons, the lessons tag alone opens the
// workload.
export function LoadCell({
  model,
  bind,
  dailyMinimum,
  onOpen,
}: {
  model: TeacherRowModel;
  bind: TooltipBind;
  dailyMinimum: DailyMinimum;
  onOpen(): void;
}) {
  const { t } = useI18n();
  const openLabel = t('teachers.loadDetailsAria', { name: model.fullName, count: model.total });
  const lessonsTip = t('teachers.loadLessons', { count: model.lessons });
  const lessonsClass = model.lessons === 0 ? 'load-tag load-lessons is-faint' : 'load-tag load-lessons';
  const summed = model.weeklyOnCall > 0 || model.complementaries.length > 0;
  return (
    <span className="load-cell">
      {summed ? (
        <>
          <span className="load-part">
            <button
              type="button"
              className="load-tag load-total"
              aria-label={openLabel}
              onClick={onOpen}
              {...bind(t('teachers.loadTotal', { count: model.total }))}
            >
              {model.total}
            </button>
            <span className="load-op">=</span>
          </span>
          <span className="load-part">
            <span className={lessonsClass} {...bind(lessonsTip)}>
              {model.lessons}
            </span>
            {model.weeklyOnCall > 0 && (
              <>
                <span className="load-op">+</span>
                <span
                  className="load-tag load-on-call"
                  {...bind(t('teachers.loadGuardias', { count: model.weeklyOnCall }))}
                >
                  {model.weeklyOnCall}
                </span>
              </>
            )}
            {model.complementaries.map((load) => (
              <Fragment key={load.id}>
                <span className="load-op">+</span>
                <span
                  className={`load-tag load-complementary${load.countsAsTeaching ? ' is-teaching' : ''}`}
                  style={tinted(load.color)}
                  {...bind(
                    t(load.countsAsTeaching ? 'teachers.loadComplementaryTeaching' : 'teachers.loadComplementaryOther', {
                      name: load.name,
                      count: load.hours,
                    }),
                  )}
                >
                  {load.hours}
                </span>
              </Fragment>
            ))}
          </span>
        </>
      ) : (
        <button type="button" className={lessonsClass} aria-label={openLabel} onClick={onOpen} {...bind(lessonsTip)}>
          {model.lessons}
        </button>
      )}
      {dailyMinimum.enabled && (
        <span
          className={model.warning === null ? 'teaching-chip' : 'teaching-chip has-warning'}
          role="note"
          aria-label={t('teachers.teachingChipShort', { count: model.teaching })}
          {...bind(
            model.warning ?? t('teachers.teachingChip', { count: model.teaching, minimum: dailyMinimum.minimum }),
          )}
        >
          <span className="teaching-chip-tag">{t('teachers.teachingChipTag')}</span>
          {model.warning !== null && <span className="teaching-chip-mark">!</span>}
          <span className="mono">{model.teaching}</span>
        </span>
      )}
    </span>
  );
}
