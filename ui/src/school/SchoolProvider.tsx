import {
  createContext,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { commandClient } from '../commands/commandClient';
import type { RosterSolution, SchoolDetail, SchoolSummary, Uuid } from '../commands/records';
import { errorText } from '../errors/errorText';
import { translate } from '../i18n/translate';
import { readSetting, removeSetting, storageKeys, writeSetting } from '../preferences/storage';
import { useToast } from '../toast/ToastProvider';

export interface SchoolValue {
  schools: SchoolSummary[];
  current: SchoolDetail | null;
  loading: boolean;
  roster: RosterSolution | null;
  selectSchool(id: Uuid): Promise<void>;
  reloadSchools(): Promise<void>;
  reloadCurrent(): Promise<void>;
  setCurrent(detail: SchoolDetail | null): void;
  createSchool(name: string): Promise<void>;
  copySchool(sourceId: Uuid, newName: string): Promise<void>;
  deleteSchool(id: Uuid): Promise<void>;
  renameSchool(id: Uuid, newName: string): Promise<void>;
  // Runs one command that answers the changed school and makes that answer
  // the current school; resolves false (after an error toast) on failure.
  mutateSchool(command: () => Promise<SchoolDetail>): Promise<boolean>;
  setRoster(roster: RosterSolution | null): void;
}

const SchoolContext = createContext<SchoolValue | null>(null);

// The school being worked on. It changes only through these operations and
// the answers of commands; nothing is polled. Every failure shows as an
// error toast; create, copy and rename also reject, so that a form can keep
// what the user typed.
export function SchoolProvider({ children }: { children: ReactNode }) {
  const toast = useToast();
  const [schools, setSchoolsState] = useState<SchoolSummary[]>([]);
  const [current, setCurrentState] = useState<SchoolDetail | null>(null);
  const [loading, setLoading] = useState(true);
  const [roster, setRoster] = useState<RosterSolution | null>(null);
  // What the operations read between awaits: the state as last set.
  const latest = useRef({ schools, current });

  // The operations read and set the state through `latest` and the setters
  // only, so one set of them serves the provider's whole life.
  const operations = useMemo(() => {
    const setSchools = (list: SchoolSummary[]) => {
      latest.current.schools = list;
      setSchoolsState(list);
    };

    // The roster shown always belongs to the current school: another school
    // starts without one until its own is read.
    const setCurrent = (detail: SchoolDetail | null) => {
      if (latest.current.current?.id !== detail?.id) setRoster(null);
      latest.current.current = detail;
      setCurrentState(detail);
    };

    const report = (error: unknown) => void toast.error(errorText(error));
    const passOn = (error: unknown): never => {
      report(error);
      throw error;
    };

    const reloadSchools = async () => {
      try {
        setSchools(await commandClient.listSchools());
      } catch (error) {
        report(error);
      }
    };

    // Each step runs only when the one before it succeeded.
    const select = async (id: Uuid): Promise<boolean> => {
      try {
        setCurrent(await commandClient.getSchool(id));
        setRoster(await commandClient.getSavedRoster(id));
      } catch (error) {
        report(error);
        return false;
      }
      writeSetting(storageKeys.activeSchoolId, id);
      return true;
    };

    return {
      select,
      reloadSchools,
      setCurrent,
      setRoster,
      selectSchool: async (id: Uuid) => void (await select(id)),

      reloadCurrent: async () => {
        const id = latest.current.current?.id;
        if (id) await select(id);
      },

      createSchool: async (name: string) => {
        const created = await commandClient.createSchool(name).catch(passOn);
        await reloadSchools();
        await select(created.id);
        toast.success(translate('school.created', { name }));
      },

      copySchool: async (sourceId: Uuid, newName: string) => {
        const copy = await commandClient.copySchool(sourceId, newName).catch(passOn);
        await reloadSchools();
        await select(copy.id);
        toast.success(translate('school.copied', { name: newName }));
      },

      renameSchool: async (id: Uuid, newName: string) => {
        const renamed = await commandClient.renameSchool(id, newName).catch(passOn);
        if (latest.current.current?.id === id) setCurrent(renamed);
        await reloadSchools();
        toast.success(translate('school.renamed', { name: newName }));
      },

      deleteSchool: async (id: Uuid) => {
        const name = latest.current.schools.find((school) => school.id === id)?.name;
        try {
          await commandClient.deleteSchool(id);
        } catch (error) {
          report(error);
          return;
        }
        if (latest.current.current?.id === id) {
          setCurrent(null);
          removeSetting(storageKeys.activeSchoolId);
        }
        await reloadSchools();
        toast.success(
          name === undefined
            ? translate('school.deletedGeneric')
            : translate('school.deleted', { name }),
        );
      },

      mutateSchool: async (command: () => Promise<SchoolDetail>) => {
        try {
          const changed = await command();
          // An answer for a school the user has since left must not replace
          // the school now shown.
          if (latest.current.current?.id === changed.id) setCurrent(changed);
          return true;
        } catch (error) {
          report(error);
          return false;
        }
      },
    };
  }, [toast]);

  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void (async () => {
      await operations.reloadSchools();
      const storedId = readSetting(storageKeys.activeSchoolId);
      if (storedId && !(await operations.select(storedId))) {
        removeSetting(storageKeys.activeSchoolId);
      }
      setLoading(false);
    })();
  }, [operations]);

  const value = useMemo<SchoolValue>(() => {
    const { select: _select, ...exposed } = operations;
    return { schools, current, loading, roster, ...exposed };
  }, [schools, current, loading, roster, operations]);
  return <SchoolContext.Provider value={value}>{children}</SchoolContext.Provider>;
}

export function useSchool(): SchoolValue {
  const value = useContext(SchoolContext);
  if (!value) throw new Error('useSchool must be used inside <SchoolProvider>');
  return value;
}
