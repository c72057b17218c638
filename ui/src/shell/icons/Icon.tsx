import type { CSSProperties, ReactNode } from 'react';

// The interface's line icons, drawn on a 16-unit canvas in the current text
// colour.
const drawings = {
  pin: (
    <>
      <path d="M8 14.5s4.5-4.4 4.5-8A4.5 4.5 0 0 0 3.5 6.5c0 3.6 4.5 8 4.5 8z" />
      <circle cx="8" cy="6.5" r="1.6" />
    </>
  ),
  bell: (
    <>
      <path d="M4 11.2V7.3a4 4 0 0 1 8 0v3.9l1.3 1.6H2.7z" />
      <path d="M6.5 14.3h3" />
    </>
  ),
  book: (
    <>
      <path d="M3 13.2V3.6A1.6 1.6 0 0 1 4.6 2H13v9.6H4.6A1.6 1.6 0 0 0 3 13.2z" />
      <path d="M3 13.2A1.6 1.6 0 0 0 4.6 14.8H13v-3.2" />
    </>
  ),
  users: (
    <>
      <circle cx="6" cy="5.8" r="2.3" />
      <path d="M1.8 13.5c0-2.4 1.9-3.9 4.2-3.9s4.2 1.5 4.2 3.9" />
      <circle cx="11.6" cy="6.4" r="1.8" />
      <path d="M11.2 9.7c1.9 0 3.1 1.3 3.1 3.3" />
    </>
  ),
  user: (
    <>
      <circle cx="8" cy="5.4" r="2.6" />
      <path d="M3.2 14.2c0-2.7 2.1-4.5 4.8-4.5s4.8 1.8 4.8 4.5" />
    </>
  ),
  grid: (
    <>
      <rect x="2.2" y="2.2" width="4.6" height="4.6" rx="1" />
      <rect x="9.2" y="2.2" width="4.6" height="4.6" rx="1" />
      <rect x="2.2" y="9.2" width="4.6" height="4.6" rx="1" />
      <rect x="9.2" y="9.2" width="4.6" height="4.6" rx="1" />
    </>
  ),
  clipboard: (
    <>
      <rect x="3.2" y="2.8" width="9.6" height="11.7" rx="1.5" />
      <rect x="5.8" y="1.5" width="4.4" height="2.6" rx="0.8" />
      <path d="M5.6 7.5h4.8M5.6 10.3h3.4" />
    </>
  ),
  door: (
    <>
      <path d="M4 14.5V2.3h8v12.2" />
      <path d="M2.3 14.5h11.4" />
      <circle cx="9.8" cy="8.6" r="0.5" />
    </>
  ),
  layers: (
    <>
      <path d="M8 2.2l6 3.1-6 3.1-6-3.1z" />
      <path d="M2 8.3l6 3.1 6-3.1" />
      <path d="M2 11.3l6 3.1 6-3.1" />
    </>
  ),
  spark: <path d="M8 1.6l1.6 4.8 4.8 1.6-4.8 1.6L8 14.4 6.4 9.6 1.6 8l4.8-1.6z" />,
  calendar: (
    <>
      <rect x="2" y="3" width="12" height="11.2" rx="1.6" />
      <path d="M2 6.6h12M5.4 1.6v2.8M10.6 1.6v2.8" />
    </>
  ),
  gear: (
    <>
      <circle cx="8" cy="8" r="2.2" />
      <path d="M8 1.6v2.1M8 12.3v2.1M1.6 8h2.1M12.3 8h2.1M3.5 3.5l1.5 1.5M11 11l1.5 1.5M3.5 12.5L5 11M11 5l1.5-1.5" />
    </>
  ),
  home: (
    <>
      <path d="M2.3 7.6L8 2.4l5.7 5.2" />
      <path d="M3.8 6.4v7.8h8.4V6.4" />
      <path d="M6.6 14.2v-3.7h2.8v3.7" />
    </>
  ),
  tune: (
    <>
      <path d="M2.5 4h11M2.5 8h11M2.5 12h11" />
      <circle cx="5.5" cy="4" r="1.5" />
      <circle cx="10.5" cy="8" r="1.5" />
      <circle cx="6.8" cy="12" r="1.5" />
    </>
  ),
  edit: (
    <>
      <path d="M10.6 2.4l3 3L5.8 13.2H2.8v-3z" />
      <path d="M9 4l3 3" />
    </>
  ),
  copy: (
    <>
      <rect x="5.2" y="5.2" width="8.8" height="8.8" rx="1.5" />
      <path d="M10.8 5.2V3.6A1.6 1.6 0 0 0 9.2 2H3.6A1.6 1.6 0 0 0 2 3.6v5.6a1.6 1.6 0 0 0 1.6 1.6h1.6" />
    </>
  ),
  shield: <path d="M8 1.8l5 1.8v4.2c0 3.2-2.2 5.4-5 6.4-2.8-1-5-3.2-5-6.4V3.6z" />,
  history: (
    <>
      <path d="M2.6 8a5.4 5.4 0 1 0 1.6-3.8" />
      <path d="M2.4 2.4v2.9h2.9" />
      <path d="M8 5v3.2l2.2 1.4" />
    </>
  ),
  arrowRight: (
    <>
      <path d="M2.5 8h11" />
      <path d="M9.5 4l4 4-4 4" />
    </>
  ),
} satisfies Record<string, ReactNode>;

export type IconName = keyof typeof drawings;

export interface IconProps {
  name: IconName;
  size?: number;
  strokeWidth?: number;
  className?: string;
  style?: CSSProperties;
}

export function Icon({ name, size = 16, strokeWidth = 1.4, className, style }: IconProps) {
  return (
    <LineDrawing size={size} canvas={16} strokeWidth={strokeWidth} className={className} style={style}>
      {drawings[name]}
    </LineDrawing>
  );
}

// The frame every line drawing shares: no fill, round caps and joins,
// hidden from assistive technology.
export function LineDrawing({
  size,
  canvas,
  strokeWidth,
  className,
  style,
  children,
}: {
  size: number;
  canvas: number;
  strokeWidth: number;
  className?: string;
  style?: CSSProperties;
  children: ReactNode;
}) {
  return (
    <svg
      width={size}
      height={size}
      viewBox={`0 0 ${canvas} ${canvas}`}
      fill="none"
      stroke="currentColor"
      strokeWidth={strokeWidth}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
      className={className}
      style={style}
    >
      {children}
    </svg>
  );
}
