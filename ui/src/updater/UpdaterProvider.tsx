import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from 'react';
import { insideShell, requireBridge } from '../bridge/bridge';
import type { DownloadEvent, Update } from '../bridge/types';
import { errorText } from '../errors/errorText';
import { translate } from '../i18n/translate';
import { useToast } from '../toast/ToastProvider';

export type UpdatePhase =
  | 'idle'
  | 'checking'
  | 'available'
  | 'uptodate'
  | 'downloading'
  | 'installing'
  | 'ready'
  | 'staged'
  | 'error';

export type CheckOutcome = 'unsupported' | 'available' | 'uptodate' | 'error';

export interface UpdaterState {
  // The page runs inside the desktop shell, in a build that has an update
  // address.
  supported: boolean;
  phase: UpdatePhase;
  currentVersion: string;
  newVersion: string | null;
  notes: string | null;
  downloaded: number;
  total: number | null;
  error: string | null;
  lastChecked: number | null;
  promptOpen: boolean;
  // Where the new version's package waits once staged.
  stagedPackage: string | null;
}

export interface UpdaterValue extends UpdaterState {
  check(options?: { background?: boolean }): Promise<CheckOutcome>;
  installAndRestart(): Promise<void>;
  installOnQuit(): Promise<void>;
  dismissPrompt(): void;
}

const UpdaterContext = createContext<UpdaterValue | null>(null);

// The shell's answer to every check of a build without an update address:
// such a build has no updater, as a page outside the shell has none.
export const updatesNotConfigured = 'updates are not configured';

// Software updates through the shell's updater: one background check at
// start, on-demand checks from the settings, and two ways to install: now
// with a restart, or downloaded now and installed when the window closes.
export function UpdaterProvider({ children }: { children: ReactNode }) {
  const toast = useToast();
  const [state, setState] = useState<UpdaterState>(() => ({
    supported: insideShell(),
    phase: 'idle',
    currentVersion: '',
    newVersion: null,
    notes: null,
    downloaded: 0,
    total: null,
    error: null,
    lastChecked: null,
    promptOpen: false,
    stagedPackage: null,
  }));
  const patch = useCallback(
    (change: Partial<UpdaterState>) => setState((previous) => ({ ...previous, ...change })),
    [],
  );

  const pending = useRef<Update | null>(null);
  const downloaded = useRef(false);
  const closeHookRegistered = useRef(false);
  const installingOnClose = useRef(false);

  const check = useCallback(
    async ({ background = false }: { background?: boolean } = {}): Promise<CheckOutcome> => {
      if (!state.supported) return 'unsupported';
      patch({ error: null, phase: 'checking' });
      let update: Update | null;
      try {
        update = await requireBridge().updater.check();
      } catch (error) {
        if (errorText(error) === updatesNotConfigured) {
          patch({ supported: false, phase: 'idle' });
          return 'unsupported';
        }
        console.warn(
          `[updater] could not reach the update endpoint (background=${background}):`,
          error,
        );
        patch({ lastChecked: Date.now(), error: errorText(error), phase: 'error' });
        return 'error';
      }
      const replaced = pending.current;
      pending.current = update;
      downloaded.current = false;
      if (replaced && replaced !== update) replaced.close().catch(() => {});
      if (!update) {
        patch({ lastChecked: Date.now(), newVersion: null, notes: null, phase: 'uptodate' });
        return 'uptodate';
      }
      // Already downloaded, verified and staged: nothing new to offer, only
      // where it waits.
      if (update.stagedPackage) {
        patch({
          lastChecked: Date.now(),
          newVersion: update.version,
          notes: null,
          stagedPackage: update.stagedPackage,
          phase: 'staged',
        });
        return 'uptodate';
      }
      patch({
        lastChecked: Date.now(),
        newVersion: update.version,
        notes: update.body?.trim() || null,
        phase: 'available',
        ...(background ? { promptOpen: true } : {}),
      });
      return 'available';
    },
    [state.supported, patch],
  );

  const downloadEvents = useCallback(
    (onFinished: () => void) => (event: DownloadEvent) => {
      switch (event.event) {
        case 'Started':
          patch({ downloaded: 0, total: event.data.contentLength ?? null, phase: 'downloading' });
          break;
        case 'Progress':
          setState((previous) => ({
            ...previous,
            downloaded: previous.downloaded + event.data.chunkLength,
          }));
          break;
        case 'Finished':
          onFinished();
          break;
      }
    },
    [patch],
  );

  const installAndRestart = useCallback(async () => {
    const update = pending.current;
    if (!update) return;
    patch({ error: null });
    try {
      if (downloaded.current) {
        patch({ phase: 'installing' });
        await update.install();
      } else {
        patch({ phase: 'downloading' });
        await update.downloadAndInstall(downloadEvents(() => patch({ phase: 'installing' })));
      }
      patch({ phase: 'installing' });
      await requireBridge().process.relaunch();
    } catch (error) {
      patch({ error: errorText(error), phase: 'error' });
    }
  }, [downloadEvents, patch]);

  // Installs the downloaded update when the user closes the window, then
  // closes it; a failed install still lets the application close.
  const registerCloseHook = useCallback(() => {
    if (closeHookRegistered.current) return;
    closeHookRegistered.current = true;
    const { window: nativeWindow } = requireBridge();
    nativeWindow
      .onCloseRequested(async (event) => {
        const update = pending.current;
        if (installingOnClose.current || !update || !downloaded.current) return;
        installingOnClose.current = true;
        event.preventDefault();
        try {
          await update.install();
        } catch {
          installingOnClose.current = false;
        }
        await nativeWindow.destroy().catch(() => {});
      })
      .catch(() => {
        closeHookRegistered.current = false;
      });
  }, []);

  const installOnQuit = useCallback(async () => {
    const update = pending.current;
    if (!update) return;
    patch({ error: null, promptOpen: false });
    toast.info(translate('update.bgDownloading'));
    patch({ phase: 'downloading' });
    try {
      await update.download(downloadEvents(() => {}));
    } catch (error) {
      patch({ error: errorText(error), phase: 'error' });
      toast.error(translate('update.bgFailed'));
      return;
    }
    downloaded.current = true;
    registerCloseHook();
    patch({ phase: 'ready' });
    toast.success(translate('update.bgReady'));
  }, [downloadEvents, patch, registerCloseHook, toast]);

  const dismissPrompt = useCallback(() => patch({ promptOpen: false }), [patch]);

  const started = useRef(false);
  useEffect(() => {
    if (started.current || !state.supported) return;
    started.current = true;
    requireBridge()
      .app.getVersion()
      .then((currentVersion) => patch({ currentVersion }))
      .catch(() => {});
    void check({ background: true });
  }, [state.supported, check, patch]);

  const value = useMemo<UpdaterValue>(
    () => ({ ...state, check, installAndRestart, installOnQuit, dismissPrompt }),
    [state, check, installAndRestart, installOnQuit, dismissPrompt],
  );
  return <UpdaterContext.Provider value={value}>{children}</UpdaterContext.Provider>;
}

export function useUpdater(): UpdaterValue {
  const value = useContext(UpdaterContext);
  if (!value) throw new Error('useUpdater must be used inside <UpdaterProvider>');
  return value;
}
