import type { HistoryEntryDto } from '../../commands/records';

// A history entry as describe_school_history answers it, with what a test
// does not care about filled in: a subject's colour change, made today.
export function historyEntry(version: number, parts: Partial<HistoryEntryDto> = {}): HistoryEntryDto {
  return {
    version,
    eventId: `event-${version}`,
    at: '2025-03-04 09:15:00.123456789 +00:00:00',
    actor: 'local',
    kind: 'valueSet',
    entity: { entityType: 'subject', label: 'Maths' },
    field: 'color',
    before: { kind: 'color', value: '#aa3322' },
    after: { kind: 'color', value: '#2f4ea8' },
    type: 'subjectColorChanged',
    detail: { type: 'subjectColorChanged', version },
    ...parts,
  };
}
