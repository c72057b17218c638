import { act, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { DownloadEvent, Update } from '../bridge/types';
import { installFakeBridge, type FakeBridge } from '../test/fakeBridge';
import { probe } from '../test/probe';
import { renderWithProviders } from '../test/renderWithProviders';
import { UpdateCard } from '../pages/settings/UpdateCard';
import { downloadPercent, formatBytes } from './UpdateProgress';
import { UpdatePrompt } from './UpdatePrompt';
import { useUpdater } from './UpdaterProvider';

function fakeUpdate(version = '2.3.0', body: string | null = '  Faster solves.\n'): Update {
  const download = (onEvent?: (event: DownloadEvent) => void) => {
    onEvent?.({ event: 'Started', data: { contentLength: 2048 } });
    onEvent?.({ event: 'Progress', data: { chunkLength: 1024 } });
    onEvent?.({ event: 'Progress', data: { chunkLength: 1024 } });
    onEvent?.({ event: 'Finished' });
    return Promise.resolve(null);
  };
  return {
    version,
    currentVersion: '2.2.0',
    date: null,
    body,
    download: vi.fn(download),
    downloadAndInstall: vi.fn(download),
    install: vi.fn(async () => null),
    close: vi.fn(async () => null),
  };
}

// What the check at start finds; a text is a rejection of the shell's own.
async function start(found: Update | null | Error | string, { inShell = true, card = false } = {}) {
  let bridge: FakeBridge | null = null;
  if (inShell) {
    bridge = installFakeBridge({ list_schools: () => [] });
    vi.mocked(bridge.updater.check).mockImplementation(async () => {
      if (found instanceof Error || typeof found === 'string') throw found;
      return found;
    });
  }
  const updater = probe(useUpdater);
  renderWithProviders(
    <>
      <updater.Probe />
      <UpdatePrompt />
      {card && <UpdateCard />}
    </>,
  );
  if (inShell) {
    await waitFor(() => {
      const { phase, supported } = updater.value();
      expect(phase === 'checking' || (phase === 'idle' && supported)).toBe(false);
    });
  }
  return { bridge, updater: updater.value };
}

describe('UpdaterProvider', () => {
  it('opens the prompt when the check at start finds an update', async () => {
    const { updater } = await start(fakeUpdate());
    expect(updater()).toMatchObject({
      phase: 'available',
      newVersion: '2.3.0',
      notes: 'Faster solves.',
      currentVersion: '2.2.0',
      promptOpen: true,
    });
    expect(updater().lastChecked).not.toBeNull();
    expect(screen.getByRole('heading', { name: 'Quorvel v2.3.0' })).toBeInTheDocument();
    expect(screen.getByText("You're on v2.2.0")).toBeInTheDocument();
  });

  it.each<[string, Update | null | Error, string]>([
    ['finds nothing', null, 'uptodate'],
    ['cannot reach the endpoint', new Error('offline'), 'error'],
  ])('opens nothing when the check %s', async (_, found, phase) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { updater } = await start(found);
    expect(updater().phase).toBe(phase);
    expect(updater().promptOpen).toBe(false);
    expect(screen.queryByRole('dialog')).toBeNull();
    if (phase === 'error') {
      expect(updater().error).toBe('offline');
      expect(warn.mock.calls[0]![0]).toBe('[updater] could not reach the update endpoint (background=true):');
    }
    warn.mockRestore();
  });

  it('answers "unsupported" outside the desktop shell and never checks', async () => {
    const { updater } = await start(null, { inShell: false });
    expect(updater().supported).toBe(false);
    await expect(updater().check()).resolves.toBe('unsupported');
    expect(updater().phase).toBe('idle');
  });

  it('counts a build without an update address as one without an updater', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { bridge, updater } = await start('updates are not configured', { card: true });
    expect(updater()).toMatchObject({ supported: false, phase: 'idle', error: null });
    await waitFor(() => expect(screen.getByText('v2.2.0')).toBeInTheDocument());
    expect(screen.getByText('Updates are managed by the desktop app.')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
    await expect(updater().check()).resolves.toBe('unsupported');
    expect(bridge!.updater.check).toHaveBeenCalledTimes(1);
    expect(warn).not.toHaveBeenCalled();
    warn.mockRestore();
  });

  it('says where an already staged version waits instead of offering it again', async () => {
    const staged: Update = { ...fakeUpdate(), stagedPackage: '/data/updates/staged.package' };
    const { updater } = await start(staged, { card: true });
    expect(updater()).toMatchObject({
      phase: 'staged',
      newVersion: '2.3.0',
      stagedPackage: '/data/updates/staged.package',
      promptOpen: false,
    });
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(
      screen.getByText(
        'Version 2.3.0 is downloaded and verified in /data/updates/staged.package. Quorvel does not ' +
          'install it by itself: install that package in place of this copy of Quorvel, then open Quorvel again.',
      ),
    ).toBeInTheDocument();
    expect(screen.getAllByRole('button').map((button) => button.textContent)).toEqual([
      'Check for updates',
    ]);
    expect(staged.download).not.toHaveBeenCalled();
  });

  it('downloads, installs and relaunches at once', async () => {
    const update = fakeUpdate();
    const { bridge, updater } = await start(update);
    await act(() => updater().installAndRestart());
    expect(update.downloadAndInstall).toHaveBeenCalledTimes(1);
    expect(updater()).toMatchObject({ phase: 'installing', downloaded: 2048, total: 2048 });
    expect(bridge!.process.relaunch).toHaveBeenCalledTimes(1);
  });

  it('installs on close what it downloaded, without downloading again', async () => {
    const update = fakeUpdate();
    const { bridge, updater } = await start(update);
    await act(() => updater().installOnQuit());
    expect(updater()).toMatchObject({ phase: 'ready', promptOpen: false });
    expect(screen.getByText(/Update downloaded/)).toBeInTheDocument();
    expect(update.download).toHaveBeenCalledTimes(1);

    // The close hook holds the close, installs and destroys the window itself.
    await expect(bridge!.closeRequest!()).resolves.toBe(false);
    expect(update.install).toHaveBeenCalledTimes(1);
    expect(bridge!.window.destroy).toHaveBeenCalledTimes(1);
    // A second close request while installing does not install twice.
    await expect(bridge!.closeRequest!()).resolves.toBe(true);
    expect(update.install).toHaveBeenCalledTimes(1);

    await act(() => updater().installAndRestart());
    expect(update.install).toHaveBeenCalledTimes(2);
    expect(update.downloadAndInstall).not.toHaveBeenCalled();
  });

  it('shows a failed download in the background as an error toast', async () => {
    const update = fakeUpdate();
    vi.mocked(update.download).mockRejectedValue(new Error('disk full'));
    const { updater } = await start(update);
    await act(() => updater().installOnQuit());
    expect(updater()).toMatchObject({ phase: 'error', error: 'disk full' });
    expect(screen.getByRole('alert')).toHaveTextContent('The update could not be downloaded.');
  });

  it('shows a failed install in the prompt', async () => {
    const update = fakeUpdate();
    vi.mocked(update.downloadAndInstall).mockRejectedValue('signature mismatch');
    const { updater } = await start(update);
    await act(() => updater().installAndRestart());
    expect(updater().phase).toBe('error');
    expect(screen.getByRole('heading', { name: "Couldn't install the update" })).toBeInTheDocument();
    expect(screen.getByText('signature mismatch')).toBeInTheDocument();
  });
});

describe('download progress', () => {
  it.each([
    [0, '0 B'],
    [1023, '1023 B'],
    [1024, '1 KB'],
    [1536, '2 KB'],
    [1024 * 1024 - 1, '1024 KB'],
    [1024 * 1024, '1.0 MB'],
    [5.25 * 1024 * 1024, '5.3 MB'],
  ])('writes %i bytes as %j', (bytes, text) => {
    expect(formatBytes(bytes)).toBe(text);
  });

  it.each<[number, number | null, number | null]>([
    [512, 2048, 25],
    [2047, 2048, 100],
    [4096, 2048, 100],
    [100, null, null],
    [100, 0, null],
  ])('%i of %j bytes is %j %', (downloaded, total, percent) => {
    expect(downloadPercent(downloaded, total)).toBe(percent);
  });
});
