import type { HistoryEntryDto } from '../../commands/records';
import { localDay, parseEventTime } from './eventTime';

export const PAGE_SIZE = 25;

// One page of the feed as asked for (one more than shown, to learn whether an
// older page exists): the entries shown and the cursor of the next page.
export function splitPage(received: readonly HistoryEntryDto[]): {
  entries: HistoryEntryDto[];
  olderCursor: number | null;
} {
  if (received.length <= PAGE_SIZE) return { entries: [...received], olderCursor: null };
  const entries = received.slice(0, PAGE_SIZE);
  return { entries, olderCursor: entries[PAGE_SIZE - 1]!.version };
}

export interface FeedGroup {
  // The local day of its first entry, when it starts a new day.
  heading: Date | null;
  entries: HistoryEntryDto[];
}

// Consecutive entries of one event type form a group; a group whose first
// entry falls on another local day than the last heading gets a heading.
export function feedGroups(entries: readonly HistoryEntryDto[]): FeedGroup[] {
  const groups: FeedGroup[] = [];
  let lastHeading: string | null = null;
  for (const entry of entries) {
    const previous = groups.at(-1);
    if (previous && previous.entries[0]!.type === entry.type) {
      previous.entries.push(entry);
      continue;
    }
    const time = parseEventTime(entry.at);
    const day = time ? localDay(time) : null;
    const heading = time && day !== lastHeading ? time : null;
    if (heading) lastHeading = day;
    groups.push({ heading, entries: [entry] });
  }
  return groups;
}
