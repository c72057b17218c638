import { useSvgId } from './svgId';
import './brand.css';

export interface BrandMarkProps {
  size?: number;
  className?: string;
  glyphClassName?: string;
  // "adaptive" takes the tile colours of the theme.
  tile?: 'fixed' | 'adaptive';
}

// The product's mark: a cream bell with a clock hand on a blue tile.
export function BrandMark({ size = 28, className, glyphClassName, tile = 'fixed' }: BrandMarkProps) {
  const id = useSvgId('bm');
  const stop = (position: 'top' | 'mid' | 'bot') => `brand-stop-${tile}-${position}`;
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 64 64"
      role="img"
      aria-label="Quorvel"
      className={className}
    >
      <defs>
        <linearGradient id={`${id}-tile`} x1="0" y1="0" x2="1" y2="1">
          <stop offset="0" className={stop('top')} />
          <stop offset="0.55" className={stop('mid')} />
          <stop offset="1" className={stop('bot')} />
        </linearGradient>
        <clipPath id={`${id}-clip`}>
          <rect width="64" height="64" rx="14" />
        </clipPath>
        <filter id={`${id}-shadow`} x="-20%" y="-20%" width="140%" height="150%">
          <feDropShadow dx="0" dy="1.6" stdDeviation="1.6" floodColor="#0b1533" floodOpacity="0.35" />
        </filter>
      </defs>
      <g clipPath={`url(#${id}-clip)`}>
        <rect width="64" height="64" fill={`url(#${id}-tile)`} />
        <ellipse cx="20" cy="6" rx="36" ry="18" fill="#ffffff" opacity="0.16" />
        <rect y="48" width="64" height="16" fill="#000000" opacity="0.12" />
      </g>
      <rect
        x="0.75"
        y="0.75"
        width="62.5"
        height="62.5"
        rx="13.25"
        fill="none"
        stroke="#ffffff"
        strokeOpacity="0.18"
        strokeWidth="1.5"
      />
      <g className={glyphClassName} filter={`url(#${id}-shadow)`}>
        <circle cx="32" cy="13" r="2.6" fill="#fbf7ec" />
        <path
          d="M32 15c-9.6 0-15 7.4-15 16.4v7.2l-3.6 5.6h37.2l-3.6-5.6v-7.2C47 22.4 41.6 15 32 15z"
          fill="#fbf7ec"
        />
        <circle cx="32" cy="48.4" r="3.2" fill="#fbf7ec" />
        <path d="M32 31V22.5M32 31l6 3.4" stroke="#25408d" strokeWidth="2.6" strokeLinecap="round" />
        <circle cx="32" cy="31" r="2.6" fill="#e3a02e" />
      </g>
    </svg>
  );
}
