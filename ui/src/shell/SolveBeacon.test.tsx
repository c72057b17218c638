import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it, vi } from 'vitest';
import { useSolve } from '../solve/SolveProvider';
import { installFakeBridge } from '../test/fakeBridge';
import { probe } from '../test/probe';
import { address, goTo, renderWithProviders } from '../test/renderWithProviders';
import { SolveBeacon } from './SolveBeacon';


describe('the solve beacon', () => {
  it('stands in for the optimizer page while a solve runs elsewhere', async () => {
    installFakeBridge({ list_schools: () => [], run_optimizer: () => new Promise(() => {}) });
    const solve = probe(useSolve);
    renderWithProviders(
      <>
        <solve.Probe />
          <SolveBeacon />
      </>,
      { route: '/teachers' },
    );
    const beacon = () => screen.queryByRole('button', { name: /A roster is being generated/ });
    expect(beacon()).toBeNull();

    vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
    await act(async () => void solve.value().run('s-1'));
    expect(beacon()).toHaveTextContent('Generating roster');
    expect(beacon()).toHaveTextContent('0 s');
    act(() => {
      vi.advanceTimersByTime(65_000);
    });
    expect(beacon()).toHaveTextContent('1 min 5 s');
    vi.useRealTimers();

    goTo('/optimizer/');
    expect(beacon()).toBeNull();
    goTo('/results');
    expect(beacon()).not.toBeNull();

    await userEvent.click(beacon()!);
    await waitFor(() => expect(address()).toBe('/optimizer'));
  });
});
