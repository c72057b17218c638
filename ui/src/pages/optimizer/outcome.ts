import type { RosterSolution } from '../../commands/records';
import type { I18nValue } from '../../i18n/I18nProvider';
import type { TextKey } from '../../i18n/catalogs';
import { formatDuration } from '../../text/formatDuration';
import type { RosterReport } from './rosterReport';

type Translate = I18nValue['t'];

// How a finished run ended, as the card tells it. An incomplete roster is
// saved and has sessions, yet it is not the complete schedule.
export type Outcome = 'incomplete' | 'noExists' | 'timeout' | 'ready';

export function outcomeOf(roster: RosterSolution | null): Outcome {
  if (roster?.metadata.status === 'Incomplete') return 'incomplete';
  if (!roster || roster.assignments.length === 0) {
    return roster?.metadata.status === 'Infeasible' ? 'noExists' : 'timeout';
  }
  return 'ready';
}

export interface DetailRow {
  label: TextKey;
  value: string;
}

// The figures behind "Your schedule is ready"; the rows the school has no
// use for are left out.
export function detailRows(t: Translate, roster: RosterSolution, report: RosterReport): DetailRow[] {
  const rows: DetailRow[] = [
    {
      label: 'optimizer.detailStatus',
      value: t(roster.metadata.status === 'Optimal' ? 'optimizer.statusOptimal' : 'optimizer.statusValid'),
    },
    { label: 'optimizer.detailGaps', value: String(report.gaps) },
  ];
  if (report.softTotal + report.strongTotal > 0) {
    rows.push({
      label: 'optimizer.detailPreferences',
      value: t('optimizer.preferencesValue', {
        softHonored: report.softHonored,
        softTotal: report.softTotal,
        strongHonored: report.strongHonored,
        strongTotal: report.strongTotal,
      }),
    });
  }
  if (report.blocked > 0) {
    rows.push({ label: 'optimizer.detailBlocked', value: t('optimizer.blockedValue', { count: report.blocked }) });
  }
  if (report.inSchoolMax !== null) {
    rows.push({
      label: 'optimizer.detailInSchool',
      value:
        report.inSchoolOver === 0
          ? t('optimizer.inSchoolAllWithin', { max: report.inSchoolMax })
          : t('optimizer.inSchoolOverMax', {
              over: report.inSchoolOver,
              total: report.teacherCount,
              max: report.inSchoolMax,
            }),
    });
  }
  rows.push({ label: 'optimizer.detailTime', value: formatDuration(roster.metadata.elapsedSecs) });
  return rows;
}
