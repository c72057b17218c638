import { useEffect, useRef } from 'react';
import { useSvgId } from '../brand/svgId';
import { playChime } from './chime';
import './solveBell.css';

export interface SolveBellProps {
  // "solving" sweeps the hand; "done" rings; any other phase rests.
  phase: string;
  size?: number;
  silent?: boolean;
  waves?: boolean;
}

// The brand's bell without its tile, animated with the solve.
export function SolveBell({ phase, size = 96, silent = false, waves = true }: SolveBellProps) {
  const id = useSvgId('sb');
  const solving = phase === 'solving';
  const done = phase === 'done';

  // Rings when a solve finishes while the bell is shown, not when it is
  // first shown already finished.
  const previous = useRef(phase);
  useEffect(() => {
    if (phase === 'done' && previous.current !== 'done' && !silent) playChime();
    previous.current = phase;
  }, [phase, silent]);

  const classes = ['solve-bell', solving && 'is-solving', done && 'is-done'].filter(Boolean).join(' ');
  return (
    <svg width={size} height={size} viewBox="0 0 64 64" aria-hidden="true" className={classes}>
      <defs>
        <linearGradient id={`${id}-body`} x1="0" y1="0" x2="0.6" y2="1">
          <stop offset="0" className="solve-bell-b1" />
          <stop offset="0.55" className="solve-bell-b2" />
          <stop offset="1" className="solve-bell-b3" />
        </linearGradient>
      </defs>
      {solving && waves && (
        <g className="solve-bell-waves">
          {[0, 1, 2].map((wave) => (
            <circle key={wave} cx="32" cy="32" r="22" className={`solve-bell-wave wave-${wave}`} />
          ))}
        </g>
      )}
      {done && <circle cx="32" cy="32" r="22" className="solve-bell-burst" />}
      <g className="solve-bell-body">
        <circle cx="32" cy="10" r="2.8" fill={`url(#${id}-body)`} />
        <path
          d="M32 12.4c-10.2 0-16 7.8-16 17.4v7.6l-3.8 6h39.6l-3.8-6v-7.6c0-9.6-5.8-17.4-16-17.4z"
          fill={`url(#${id}-body)`}
        />
        <path d="M12.6 43.4h38.8" className="solve-bell-trim" />
        <circle cx="32" cy="48.6" r="3.4" fill={`url(#${id}-body)`} />
        <g className="solve-bell-hand">
          <path d="M32 29.5V19.6" />
        </g>
        <circle cx="32" cy="29.5" r="2.8" className="solve-bell-hub" />
      </g>
      {done && (
        <g className="solve-bell-check">
          <circle cx="49" cy="47" r="8" />
          <path d="M45.4 47.2l2.5 2.5 4.8-5" />
        </g>
      )}
    </svg>
  );
}
