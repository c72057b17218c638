import { useLayoutEffect, useRef, useState } from 'react';
import type { RosterActivity } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { formatDuration } from '../../text/formatDuration';
import { activityText, patternCutItems } from './activityFeed';

// What the solver has been doing, closed until asked for; open, it follows
// the newest message.
export function ActivityLog({ activities }: { activities: readonly RosterActivity[] }) {
  const { t } = useI18n();
  const [open, setOpen] = useState(false);
  const list = useRef<HTMLOListElement>(null);

  useLayoutEffect(() => {
    const element = list.current;
    if (element) element.scrollTop = element.scrollHeight;
  }, [open, activities]);

  return (
    <section className="panel activity-log">
      <button
        type="button"
        className={`ghost activity-toggle${open ? ' is-open' : ''}`}
        aria-expanded={open}
        onClick={() => setOpen((shown) => !shown)}
      >
        <span className="activity-chevron" aria-hidden="true">
          ▸
        </span>
        {t('optimizer.activityToggle', { count: activities.length })}
      </button>
      {open && (
        <ol className="activity-list" ref={list}>
          {activities.map((activity, index) => {
            const items = activity.kind === 'patternCut' ? patternCutItems(t, activity.items) : null;
            return (
              <li key={index} className={`opt-activity opt-activity-${activity.kind}`}>
                <span className="activity-time mono">{formatDuration(activity.elapsedSecs)}</span>
                <span className="activity-text">
                  {activityText(t, activity)}
                  {items && <span className="activity-items">{items}</span>}
                </span>
              </li>
            );
          })}
        </ol>
      )}
    </section>
  );
}
