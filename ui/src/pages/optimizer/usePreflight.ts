import { useEffect, useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail, ValidationReport } from '../../commands/records';
import { preflightHoldMs, preflightSteps } from './readiness';

// One report per school record. Every change to a school answers a new
// record, so a changed school is checked again and an unchanged one is not;
// a record nobody holds any more takes its report with it.
const reports = new WeakMap<SchoolDetail, ValidationReport>();

const withoutIssues: ValidationReport = { errors: [] };

export interface Preflight {
  checking: boolean;
  // The report of the school record shown, once its check has finished.
  report: ValidationReport | null;
}

// Checks the school before a run: at once from the cache, or through the
// shell, showing the check for at least as long as its steps take to appear.
export function usePreflight(school: SchoolDetail | null, enabled: boolean): Preflight {
  const [checking, setChecking] = useState(false);
  const [shown, setShown] = useState<{ school: SchoolDetail; report: ValidationReport } | null>(null);

  useEffect(() => {
    if (!school || !enabled) {
      setChecking(false);
      return;
    }
    const cached = reports.get(school);
    if (cached) {
      setShown({ school, report: cached });
      setChecking(false);
      return;
    }
    setChecking(true);
    const started = Date.now();
    const hold = preflightHoldMs(preflightSteps(school).length);
    let live = true;
    let timer: ReturnType<typeof setTimeout> | undefined;
    void commandClient
      .validateRoster(school.id)
      // A check that cannot run must not keep the user from solving.
      .catch(() => withoutIssues)
      .then((report) => {
        if (!live) return;
        timer = setTimeout(
          () => {
            reports.set(school, report);
            setShown({ school, report });
            setChecking(false);
          },
          Math.max(0, started + hold - Date.now()),
        );
      });
    return () => {
      live = false;
      clearTimeout(timer);
    };
  }, [school, enabled]);

  return { checking, report: shown && shown.school === school ? shown.report : null };
}
