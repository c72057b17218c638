import { useCallback, useEffect, useRef, useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { RosterListEntry, SchoolDetail, Uuid } from '../../commands/records';

// The stored rosters of a school, newest first. A failed load leaves the
// list empty; of overlapping loads only the latest one counts.
export function useRosterVersions(schoolId: Uuid) {
  const [entries, setEntries] = useState<RosterListEntry[]>([]);
  const [loaded, setLoaded] = useState(false);
  const sequence = useRef(0);

  const reload = useCallback(async () => {
    const ticket = ++sequence.current;
    let list: RosterListEntry[] = [];
    try {
      list = await commandClient.listRosterResults(schoolId);
    } catch (error) {
      console.error('[quorvel] could not list the stored rosters:', error);
    }
    if (ticket !== sequence.current) return;
    setEntries(list);
    setLoaded(true);
  }, [schoolId]);

  useEffect(() => {
    void reload();
    // A load still running when the page goes away is ignored.
    const loads = sequence;
    return () => void ++loads.current;
  }, [reload]);

  return { entries, loaded, reload };
}

// The school as it was at the roster's version, for the names the roster
// was solved with; null while it loads, when it fails, or without a version.
export function useSchoolAtVersion(schoolId: Uuid, version: number | null | undefined): SchoolDetail | null {
  const [held, setHeld] = useState<{ key: string; school: SchoolDetail | null } | null>(null);
  const key = `${schoolId}|${version}`;

  useEffect(() => {
    if (version === null || version === undefined) return;
    let current = true;
    commandClient.previewSchoolVersion(schoolId, version).then(
      (school) => current && setHeld({ key, school }),
      (error: unknown) => {
        console.error('[quorvel] could not read the school at the roster version:', error);
        if (current) setHeld({ key, school: null });
      },
    );
    // An answer for a roster that has since changed is discarded.
    return () => void (current = false);
  }, [schoolId, version, key]);

  return held?.key === key ? held.school : null;
}
