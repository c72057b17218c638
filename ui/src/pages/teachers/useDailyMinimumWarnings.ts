import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail, Uuid, ValidationIssue } from '../../commands/records';

export const DAILY_MINIMUM_CODE = 'VALIDATION_MIN_DAILY_TEACHING_UNREACHABLE';
// The check waits this long after the last change of the school.
export const WARNING_DEBOUNCE_MS = 250;

const none: ReadonlyMap<Uuid, ValidationIssue> = new Map();

// The teachers who cannot reach the daily teaching minimum, checked again
// after each change of the school while that objective is on. An answer for
// a school record that a newer one has replaced is dropped; a failing check
// shows nothing.
export function useDailyMinimumWarnings(school: SchoolDetail | null): ReadonlyMap<Uuid, ValidationIssue> {
  const [warnings, setWarnings] = useState(none);
  // Set as the new record is committed, so that an answer arriving before
  // the wait for that record has started is already known to be stale.
  const shown = useRef(school);
  useLayoutEffect(() => {
    shown.current = school;
  }, [school]);
  const enabled = school?.rosteringObjectives.minDailyTeachingSlots.enabled ?? false;

  useEffect(() => {
    if (!school || !enabled) {
      setWarnings(none);
      return;
    }
    const timer = setTimeout(async () => {
      let found: ReadonlyMap<Uuid, ValidationIssue> = none;
      try {
        const report = await commandClient.validateRoster(school.id);
        const byTeacher = new Map<Uuid, ValidationIssue>();
        for (const issue of report.errors) {
          if (issue.code === DAILY_MINIMUM_CODE && issue.entityId && !byTeacher.has(issue.entityId)) {
            byTeacher.set(issue.entityId, issue);
          }
        }
        found = byTeacher;
      } catch {
        // The page works on without warnings.
      }
      if (shown.current === school) setWarnings(found);
    }, WARNING_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [school, enabled]);

  return warnings;
}
