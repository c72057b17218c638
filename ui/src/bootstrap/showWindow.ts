import { nativeWindow } from '../bridge/bridge';

// The shell creates the window hidden so that nothing unpainted flashes; the
// interface shows it once it has rendered, and a later timer tries again if
// that failed.

export type ShowReason = 'ready' | 'failsafe';

let shown = false;

export async function showWindowOnce(reason: ShowReason): Promise<void> {
  if (shown) return;
  shown = true;
  try {
    await nativeWindow().show();
    console.info('[quorvel] window shown via ' + reason);
  } catch (error) {
    console.warn('[quorvel] window show failed (' + reason + '):', error);
    shown = false;
  }
}

export const showWindowDelays: Record<ShowReason, number> = { ready: 0, failsafe: 1500 };

export function scheduleWindowShow(): void {
  for (const reason of ['ready', 'failsafe'] as const) {
    setTimeout(() => void showWindowOnce(reason), showWindowDelays[reason]);
  }
}
