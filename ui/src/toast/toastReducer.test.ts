import { describe, expect, it } from 'vitest';
import { makeToast, toastReducer, type Toast } from './toastReducer';

const toasts = (...sequences: number[]) => sequences.map((n) => makeToast(n, 'info', `m${n}`));
const ids = (list: Toast[]) => list.map((toast) => toast.id);

describe('toastReducer', () => {
  it.each<[string, Toast[], Parameters<typeof toastReducer>[1], string[]]>([
    ['a toast goes first', toasts(1), { type: 'push', toast: makeToast(2, 'info', 'x') }, ['t-2', 't-1']],
    [
      'a sixth toast drops the oldest at once',
      toasts(5, 4, 3, 2, 1),
      { type: 'push', toast: makeToast(6, 'error', 'x') },
      ['t-6', 't-5', 't-4', 't-3', 't-2'],
    ],
    ['dismiss removes only that toast', toasts(3, 2, 1), { type: 'dismiss', id: 't-2' }, ['t-3', 't-1']],
    ['dismissing a gone toast changes nothing', toasts(2, 1), { type: 'dismiss', id: 't-9' }, ['t-2', 't-1']],
  ])('%s', (_, before, action, after) => {
    expect(ids(toastReducer(before, action))).toEqual(after);
  });

  it.each([
    ['success', undefined, 3500],
    ['info', undefined, 3500],
    ['warn', undefined, 5000],
    ['error', undefined, 7000],
    ['error', 0, 0],
    ['success', 1200, 1200],
  ] as const)('gives a %s toast with duration %j a life of %i ms', (kind, duration, life) => {
    expect(makeToast(7, kind, 'm', duration)).toEqual({ id: 't-7', kind, message: 'm', durationMs: life });
  });
});
