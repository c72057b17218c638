// Times of day as the grids show them: "HH:MM".
export function hhmm(time: string): string {
  return time.slice(0, 5);
}

// Minutes since midnight of an "HH:MM" text, or null when it is not one.
export function minutesOf(time: string): number | null {
  const match = /^(\d{1,2}):(\d{2})/.exec(time);
  if (!match) return null;
  return Number(match[1]) * 60 + Number(match[2]);
}
