// The time of a recorded event: "2025-03-01 10:15:42.123456789 +01:00:00" as
// the service writes it. The text is rewritten into a form the date parser
// reads (first space to "T", the offset without its seconds, the fraction cut
// to milliseconds); a text that still does not read is shown as written.
export function parseEventTime(at: string): Date | null {
  const text = at
    .replace(' ', 'T')
    .replace(/ ([+-]\d{2}):(\d{2})(?::\d{2})?$/, '$1:$2')
    .replace(/(\.\d{3})\d+/, '$1');
  const date = new Date(text);
  return Number.isNaN(date.getTime()) ? null : date;
}

// Year, month and day in local time.
export function localDay(date: Date): string {
  return `${date.getFullYear()}-${date.getMonth() + 1}-${date.getDate()}`;
}

// Dates and times follow the platform's locale, not the interface language.
export function formatClock(date: Date): string {
  return date.toLocaleTimeString(undefined, { hour: '2-digit', minute: '2-digit' });
}

export function formatDateTime(date: Date): string {
  return date.toLocaleString(undefined, {
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
    hour: '2-digit',
    minute: '2-digit',
  });
}

export function formatLongDay(date: Date): string {
  return date.toLocaleDateString(undefined, { weekday: 'long', month: 'long', day: 'numeric' });
}

// "today", "yesterday", or none for an older day.
export function relativeDay(date: Date, now: Date): 'today' | 'yesterday' | null {
  if (localDay(date) === localDay(now)) return 'today';
  const yesterday = new Date(now);
  yesterday.setDate(now.getDate() - 1);
  return localDay(date) === localDay(yesterday) ? 'yesterday' : null;
}
