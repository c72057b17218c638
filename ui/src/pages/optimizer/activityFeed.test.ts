import { describe, expect, it } from 'vitest';
import type { RosterActivity, RosterRepair } from '../../commands/records';
import { setModuleLanguage, translate as t } from '../../i18n/translate';
import { activityText, latestSnapshot, patternCutItems, proofOf, repairBatch } from './activityFeed';
import { snapshot } from './fixtures/runRecords';

setModuleLanguage('en');

const cap = (teacher: string): RosterRepair => ({ kind: 'raiseWeeklyCap', teacher, extra: 1 });
const suggest = (repair: RosterRepair): RosterActivity => ({ kind: 'repairSuggested', elapsedSecs: 1, repair });
const plan: RosterActivity = { kind: 'planProposed', iteration: 1, elapsedSecs: 0.5 };
const [A, B, C] = [cap('A'), cap('B'), cap('C')];

describe('the repair batch', () => {
  it.each<[string, RosterActivity[], RosterRepair[]]>([
    ['nothing reported', [], []],
    ['repairs before any snapshot', [suggest(A), suggest(B)], [A, B]],
    ['a snapshot closing a batch, the next still empty', [snapshot(), suggest(A), snapshot()], [A]],
    ['a newer batch replacing the closed one', [snapshot(), suggest(A), snapshot(), suggest(B)], [B]],
    ['two closed batches: only the last counts', [suggest(A), snapshot(), suggest(B), suggest(C), snapshot()], [B, C]],
    ['a snapshot after an empty batch', [suggest(A), snapshot(), snapshot()], []],
    ['other messages in between', [snapshot(), plan, suggest(A), plan], [A]],
  ])('%s', (_, activities, expected) => {
    expect(repairBatch(activities)).toEqual(expected);
  });
});

describe('the run figures', () => {
  it('takes the last snapshot', () => {
    expect(latestSnapshot([plan])).toBeNull();
    const last = latestSnapshot([snapshot({ sessionsPlaced: 1 }), plan, snapshot({ sessionsPlaced: 2 }), plan]);
    expect(last?.sessionsPlaced).toBe(2);
  });

  it.each<[string, ('ruleMustBend' | 'sessionMustDrop')[], string | null]>([
    ['no proof', [], null],
    ['a rule must bend', ['ruleMustBend', 'ruleMustBend'], 'ruleMustBend'],
    ['a session must drop, found first', ['sessionMustDrop', 'ruleMustBend'], 'sessionMustDrop'],
    ['a session must drop, found last', ['ruleMustBend', 'sessionMustDrop'], 'sessionMustDrop'],
  ])('proof: %s', (_, proofs, expected) => {
    const activities: RosterActivity[] = proofs.map((proof) => ({ kind: 'proofFound', elapsedSecs: 1, proof }));
    expect(proofOf([plan, ...activities])).toBe(expected);
  });
});

describe('activity texts', () => {
  it.each<[RosterActivity, string]>([
    [plan, 'Weekly plan proposal #1'],
    [{ kind: 'conflictFound', iteration: 2, elapsedSecs: 1 }, 'Proposal #2 hits a conflict — isolating it…'],
    [
      { kind: 'patternCut', iteration: 2, elapsedSecs: 1, pinCount: 4, days: [0, 2, 9], items: [] },
      'Conflict on Monday, Wednesday, Monday: 4 placements ruled out',
    ],
    [{ kind: 'pinnedTimedOut', iteration: 3, elapsedSecs: 1 }, 'Proposal #3: no verdict within the time slice'],
    [
      { kind: 'plansExhausted', iteration: 3, elapsedSecs: 1, proof: true },
      'No valid weekly plan exists — the timetable is impossible as configured',
    ],
    [{ kind: 'plansExhausted', iteration: 3, elapsedSecs: 1, proof: false }, 'No remaining weekly plans to try'],
    [{ kind: 'rosterFound', iteration: 1, elapsedSecs: 1 }, 'Roster found on proposal #1'],
    [suggest(A), 'Allow A 1 more weekly in-school slot(s)'],
    [
      { kind: 'proofFound', elapsedSecs: 1, proof: 'sessionMustDrop' },
      'At least one weekly session cannot be placed at all, no matter what bends.',
    ],
    [
      { kind: 'proofFound', elapsedSecs: 1, proof: 'ruleMustBend' },
      'No schedule can satisfy every rule of this school — at least one has to bend.',
    ],
    [
      snapshot({ sessionsPlaced: 40, sessionsTotal: 42, teacherBlocksKept: 7, teacherBlocksTotal: 10 }),
      'Progress: 40/42 sessions placed, 3 block(s) currently relaxed',
    ],
  ])('%j reads "%s"', (activity, text) => {
    expect(activityText(t, activity)).toBe(text);
  });

  it.each<[number, string | null]>([
    [0, null],
    [6, 'i1 · i2 · i3 · i4 · i5 · i6'],
    [7, 'i1 · i2 · i3 · i4 · i5 · i6 +1 more'],
    [8, 'i1 · i2 · i3 · i4 · i5 · i6 +2 more'],
  ])('a pattern cut with %i items lists "%s"', (count, line) => {
    const items = Array.from({ length: count }, (_, index) => `i${index + 1}`);
    expect(patternCutItems(t, items)).toBe(line);
  });
});
