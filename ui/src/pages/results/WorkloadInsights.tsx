import { useMemo, useState, type ReactNode } from 'react';
import type { RosterSolution, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { hoursInSchool, inSchoolInput } from '../../school/inSchool';
import type { SchoolLookups } from '../../school/useSchoolLookups';
import { useCursorTooltip } from '../../widgets';
import { Pills } from './Pills';
import { initials, orderWorkload, workload, type WorkloadOrder, type WorkloadRow } from './workload';

interface Segment {
  key: string;
  color: string;
  legend: string;
  tooltip: string;
  value(row: WorkloadRow): number;
}

// What the insights read: the roster, and the school it was solved with
// (else the current one) with its lookups.
interface InsightSource {
  roster: RosterSolution;
  school: SchoolDetail;
  lookups: SchoolLookups;
}

// Slots per teacher under the roster, split by kind of work, with the hours
// each spends in school.
function TeacherWorkload({ roster, school, lookups }: InsightSource) {
  const { t } = useI18n();
  const { bind, tooltip } = useCursorTooltip();
  const [order, setOrder] = useState<WorkloadOrder>('load');
  const data = useMemo(() => workload(roster, lookups), [roster, lookups]);
  const hours = useMemo(() => hoursInSchool(inSchoolInput(roster, lookups, school)), [roster, lookups, school]);
  const rows = useMemo(() => orderWorkload(data.rows, order), [data, order]);

  const segments: Segment[] = [
    {
      key: 'teaching',
      color: 'var(--color-accent)',
      legend: t('insights.activityTeaching'),
      tooltip: t('insights.activityTeaching'),
      value: (row) => row.teaching,
    },
    {
      key: 'onCall',
      color: 'var(--color-warn)',
      legend: t('insights.activityOnCall'),
      tooltip: t('insights.activityOnCall'),
      value: (row) => row.onCall,
    },
    ...data.segments.map((activity) => ({
      key: activity.id,
      color: activity.color,
      legend: activity.code,
      tooltip: activity.name,
      value: (row: WorkloadRow) => row.complementary.get(activity.id) ?? 0,
    })),
  ];
  const scale = Math.max(1, ...rows.map((row) => row.total));

  return (
    <div className="workload">
      <div className="workload-head">
        <ul className="workload-legend">
          {segments.map((segment) => (
            <li key={segment.key}>
              <span className="workload-swatch" style={{ background: segment.color }} aria-hidden="true" />
              {segment.legend}
            </li>
          ))}
          <li className="faint">{t('insights.inSchoolHint')}</li>
        </ul>
        <Pills
          options={[
            { id: 'load', label: t('insights.orderByLoad') },
            { id: 'name', label: t('insights.orderByName') },
          ]}
          value={order}
          onChange={setOrder}
        />
      </div>
      {rows.length === 0 ? (
        <p className="workload-empty muted">{t('insights.empty')}</p>
      ) : (
        <ol className="workload-rows">
          {rows.map((row, index) => {
            const inSchool = hours.byTeacher.get(row.teacherId) ?? 0;
            const over = hours.max !== null && inSchool > hours.max;
            return (
              <li key={row.teacherId} className={index === 0 ? 'workload-row is-top' : 'workload-row'}>
                <span className="workload-rank mono">{index + 1}</span>
                <span className="workload-initials" aria-hidden="true">
                  {initials(row.name)}
                </span>
                <span className="workload-name" title={row.name}>
                  {row.name}
                </span>
                <span className="workload-bar">
                  {segments.map((segment) => {
                    const value = segment.value(row);
                    if (value <= 0) return null;
                    return (
                      <span
                        key={segment.key}
                        className="workload-part"
                        style={{ width: `${(value / scale) * 100}%`, background: segment.color }}
                        {...bind(`${segment.tooltip} · ${value}`)}
                      />
                    );
                  })}
                </span>
                <span className="workload-total mono">{row.total}</span>
                <span
                  className={over ? 'workload-in-school mono is-over' : 'workload-in-school mono'}
                  title={
                    hours.max !== null
                      ? t('insights.inSchoolTooltipMax', { count: inSchool, max: hours.max })
                      : t('insights.inSchoolTooltip', { count: inSchool })
                  }
                >
                  {inSchool}
                </span>
              </li>
            );
          })}
        </ol>
      )}
      {tooltip}
    </div>
  );
}

interface Insight {
  key: string;
  title: string;
  description: string;
  body: ReactNode;
}

interface InsightGroup {
  key: string;
  label: string;
  insights: Insight[];
}

// The insights below the grid, in groups; the tabs show only when there is
// more than one group.
export function ResultsInsights(source: InsightSource) {
  const { t } = useI18n();
  const groups: InsightGroup[] = [
    {
      key: 'teachers',
      label: t('insights.tabTeachers'),
      insights: [
        {
          key: 'workload',
          title: t('insights.workloadTitle'),
          description: t('insights.workloadDesc'),
          body: <TeacherWorkload {...source} />,
        },
      ],
    },
  ];
  const [active, setActive] = useState(groups[0]!.key);
  const group = groups.find((candidate) => candidate.key === active) ?? groups[0]!;
  return (
    <div className="results-insights">
      {groups.length > 1 && (
        <Pills options={groups.map(({ key, label }) => ({ id: key, label }))} value={group.key} onChange={setActive} />
      )}
      {group.insights.map((insight) => (
        <section key={insight.key} className="panel results-insight">
          <div className="panel-head">
            <div>
              <h2 className="panel-title">{insight.title}</h2>
              <p className="panel-meta">{insight.description}</p>
            </div>
          </div>
          <div className="results-insight-body">{insight.body}</div>
        </section>
      ))}
    </div>
  );
}
