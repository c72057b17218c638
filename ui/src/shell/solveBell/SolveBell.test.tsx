import { render } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { playChime } from './chime';
import { SolveBell } from './SolveBell';

vi.mock('./chime', () => ({ playChime: vi.fn() }));

describe('the solve bell', () => {
  beforeEach(() => vi.mocked(playChime).mockClear());

  it('chimes once when a solve it shows finishes', () => {
    const { rerender, container } = render(<SolveBell phase="solving" />);
    expect(container.querySelector('svg')).toHaveClass('solve-bell', 'is-solving');
    expect(container.querySelectorAll('.solve-bell-wave')).toHaveLength(3);
    rerender(<SolveBell phase="done" />);
    rerender(<SolveBell phase="done" size={80} />);
    expect(playChime).toHaveBeenCalledTimes(1);
    expect(container.querySelector('.solve-bell-check')).not.toBeNull();
  });

  it('stays silent when asked, and when first shown already finished', () => {
    const { rerender } = render(<SolveBell phase="solving" silent />);
    rerender(<SolveBell phase="done" silent />);
    render(<SolveBell phase="done" />);
    expect(playChime).not.toHaveBeenCalled();
  });

  it('draws no waves without them, and stops the hand off "solving"', () => {
    const { rerender, container } = render(<SolveBell phase="solving" waves={false} />);
    expect(container.querySelector('.solve-bell-wave')).toBeNull();
    rerender(<SolveBell phase="error" />);
    expect(container.querySelector('svg')).not.toHaveClass('is-solving');
    expect(container.querySelector('.solve-bell-hand')).not.toBeNull();
  });
});
