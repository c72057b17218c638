import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { DownloadEvent, Update } from '../bridge/types';
import { textSizePreference } from '../preferences/textSize';
import { themePreference } from '../preferences/theme';
import { installFakeBridge } from '../test/fakeBridge';
import { renderWithProviders } from '../test/renderWithProviders';
import SettingsPage from './SettingsPage';

afterEach(() => {
  themePreference.set('system');
  textSizePreference.set('md');
});

// An update whose download waits until the test lets it finish.
function heldUpdate() {
  let finish: () => void = () => {};
  const download = vi.fn(
    (onEvent?: (event: DownloadEvent) => void) =>
      new Promise<null>((resolve) => {
        onEvent?.({ event: 'Started', data: { contentLength: 4096 } });
        onEvent?.({ event: 'Progress', data: { chunkLength: 1024 } });
        finish = () => {
          onEvent?.({ event: 'Progress', data: { chunkLength: 3072 } });
          onEvent?.({ event: 'Finished' });
          resolve(null);
        };
      }),
  );
  const update: Update = {
    version: '2.3.0',
    currentVersion: '2.2.0',
    date: null,
    body: null,
    download,
    downloadAndInstall: vi.fn(async () => null),
    install: vi.fn(async () => null),
    close: vi.fn(async () => null),
  };
  return { update, finish: () => act(() => finish()) };
}

// The page inside the shell; the check at start answers `atStart`, later
// checks answer `later`.
async function showPage(atStart: Update | null | Error, later: Update | null | Error = atStart) {
  const bridge = installFakeBridge({ list_schools: () => [] });
  let checks = 0;
  vi.mocked(bridge.updater.check).mockImplementation(async () => {
    const answer = checks++ === 0 ? atStart : later;
    if (answer instanceof Error) throw answer;
    return answer;
  });
  renderWithProviders(<SettingsPage />, { route: '/settings' });
  await waitFor(() => expect(bridge.updater.check).toHaveBeenCalledTimes(1));
  return bridge;
}

const card = () => screen.getByRole('heading', { name: 'Software update' }).closest('section')!;

describe('SettingsPage preferences', () => {
  it('applies and stores each choice at once, marking it in its radio group', async () => {
    installFakeBridge({ list_schools: () => [] });
    renderWithProviders(<SettingsPage />, { route: '/settings' });
    const user = userEvent.setup();

    const languages = screen.getByRole('radiogroup', { name: 'Interface language' });
    expect(within(languages).getAllByRole('radio').map((radio) => radio.textContent)).toEqual([
      'EspañolES',
      'ValenciàCA',
      'EnglishEN',
    ]);
    await user.click(within(languages).getByRole('radio', { name: /Valencià/ }));
    expect(localStorage.getItem('quorvel.language')).toBe('ca');
    expect(document.documentElement.lang).toBe('ca');
    const inValencian = screen.getByRole('radiogroup', { name: 'Llengua de la interfície' });
    expect(within(inValencian).getByRole('radio', { name: /Valencià/ })).toHaveAttribute('aria-checked', 'true');
    expect(within(inValencian).getByRole('radio', { name: /Valencià/ })).toHaveClass('is-active');
    await user.click(within(inValencian).getByRole('radio', { name: /English/ }));

    const themes = screen.getByRole('radiogroup', { name: 'Theme' });
    expect(within(themes).getByRole('radio', { name: /System/ })).toHaveAttribute('aria-checked', 'true');
    await user.click(within(themes).getByRole('radio', { name: /Dark.*Always dark/ }));
    expect(localStorage.getItem('quorvel.theme')).toBe('dark');
    expect(document.documentElement.dataset.theme).toBe('dark');
    expect(within(themes).getByRole('radio', { name: /Dark/ })).toHaveAttribute('aria-checked', 'true');

    const sizes = screen.getByRole('radiogroup', { name: 'Text size' });
    expect(within(sizes).getAllByRole('radio').map((radio) => radio.textContent)).toEqual([
      'AaSmall0.9×',
      'AaDefault1.0×',
      'AaLarge1.15×',
      'AaExtra large1.3×',
    ]);
    await user.click(within(sizes).getByRole('radio', { name: /Extra large/ }));
    expect(localStorage.getItem('quorvel.textSize')).toBe('xl');
    expect(document.documentElement.dataset.textSize).toBe('xl');
  });
});

describe('SettingsPage update card', () => {
  it('says updates are managed elsewhere outside the desktop shell, without actions', () => {
    renderWithProviders(<SettingsPage />, { route: '/settings' });
    expect(within(card()).getByText('Updates are managed by the desktop app.')).toBeInTheDocument();
    expect(within(card()).getByText('—')).toBeInTheDocument();
    expect(within(card()).queryByRole('button')).toBeNull();
  });

  it('offers a foreground check after a failed or empty one, without a status line for a failure', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const bridge = await showPage(new Error('update server answered 404 Not Found'), null);
    await waitFor(() => expect(card()).toHaveAttribute('data-update-phase', 'error'));
    expect(within(card()).getByText('v2.2.0')).toBeInTheDocument();
    expect(card().querySelector('.update-status')).toBeNull();
    expect(screen.queryByRole('dialog')).toBeNull();

    await userEvent.click(within(card()).getByRole('button', { name: 'Check for updates' }));
    await waitFor(() => expect(within(card()).getByText("You're on the latest version.")).toBeInTheDocument());
    expect(bridge.updater.check).toHaveBeenCalledTimes(2);
    expect(warn).toHaveBeenCalledTimes(1);
    warn.mockRestore();
  });

  it('disables the check button while a check runs', async () => {
    let answer: (update: Update | null) => void = () => {};
    const bridge = await showPage(null);
    vi.mocked(bridge.updater.check).mockImplementation(() => new Promise((resolve) => (answer = resolve)));
    await userEvent.click(await within(card()).findByRole('button', { name: 'Check for updates' }));
    expect(within(card()).getByRole('button', { name: 'Checking…' })).toBeDisabled();
    await act(async () => answer(null));
    expect(within(card()).getByRole('button', { name: 'Check for updates' })).toBeEnabled();
  });

  it('goes from an available update through the download to ready with Install on exit', async () => {
    const { update, finish } = heldUpdate();
    await showPage(null, update);
    await userEvent.click(await within(card()).findByRole('button', { name: 'Check for updates' }));

    const available = await within(card()).findByText('Version 2.3.0 is available to install.');
    expect(available).toHaveClass('is-available');
    // A check from the settings opens no prompt.
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(within(card()).getAllByRole('button').map((button) => button.textContent)).toEqual([
      'Download & restart',
      'Install on exit',
    ]);

    await userEvent.click(within(card()).getByRole('button', { name: 'Install on exit' }));
    expect(await within(card()).findByText('Downloading the update…')).toBeInTheDocument();
    expect(within(card()).getByRole('progressbar')).toHaveAttribute('aria-valuenow', '25');
    expect(within(card()).queryByRole('button')).toBeNull();

    await finish();
    const ready = await within(card()).findByText('Update downloaded. It installs when you close Quorvel.');
    expect(ready).toHaveClass('is-ready');
    expect(within(card()).queryByRole('progressbar')).toBeNull();
    expect(within(card()).getAllByRole('button').map((button) => button.textContent)).toEqual(['Restart now']);
  });
});
