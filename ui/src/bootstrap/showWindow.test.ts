import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge } from '../test/fakeBridge';

// The shown flag lives for the page's life: each test loads the module anew.
async function freshBootstrap() {
  vi.resetModules();
  return import('./showWindow');
}

describe('showing the window', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(console, 'info').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it('shows it once although both timers fire', async () => {
    const bridge = installFakeBridge();
    const { scheduleWindowShow } = await freshBootstrap();
    scheduleWindowShow();
    await vi.advanceTimersByTimeAsync(2000);
    expect(bridge.window.show).toHaveBeenCalledTimes(1);
    expect(console.info).toHaveBeenCalledWith('[quorvel] window shown via ready');
  });

  it('tries again from the fail-safe timer when the first show fails', async () => {
    const bridge = installFakeBridge();
    const failure = new Error('not yet');
    vi.mocked(bridge.window.show).mockRejectedValueOnce(failure);
    const { scheduleWindowShow } = await freshBootstrap();
    scheduleWindowShow();

    await vi.advanceTimersByTimeAsync(0);
    expect(console.warn).toHaveBeenCalledWith('[quorvel] window show failed (ready):', failure);
    await vi.advanceTimersByTimeAsync(1499);
    expect(bridge.window.show).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(bridge.window.show).toHaveBeenCalledTimes(2);
    expect(console.info).toHaveBeenCalledWith('[quorvel] window shown via failsafe');
  });

  it('warns twice and gives up outside the desktop shell', async () => {
    const { scheduleWindowShow } = await freshBootstrap();
    scheduleWindowShow();
    await vi.advanceTimersByTimeAsync(2000);
    expect(vi.mocked(console.warn).mock.calls.map((call): unknown => call[0])).toEqual([
      '[quorvel] window show failed (ready):',
      '[quorvel] window show failed (failsafe):',
    ]);
  });
});
