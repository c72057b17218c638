import { act, fireEvent, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { focusTooltipText } from './cutText';
import { EditableText } from './EditableText';
import { SearchSelect } from './SearchSelect';
import { TITLE_DELAY_MS, TitleTooltips } from './TitleTooltip';

// The stylesheets do not load under the tests: the texts the interface cuts
// say so themselves. jsdom lays nothing out; these widths stand for a text
// wider than its box.
const ELLIPSIS = { overflow: 'hidden', textOverflow: 'ellipsis', whiteSpace: 'nowrap' } as const;
function textWider(than: boolean) {
  vi.spyOn(HTMLElement.prototype, 'scrollWidth', 'get').mockReturnValue(than ? 200 : 80);
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(80);
}

const long = 'Ciencias Sociales y Humanidades';
const tip = () => document.querySelector('.title-tooltip')?.textContent ?? null;

function withCutLabels(ui: ReactNode) {
  return renderInEnglish(
    <>
      <style>{'.search-select-label, .editable { text-overflow: ellipsis; }'}</style>
      {ui}
      <TitleTooltips />
    </>,
  );
}

// Where the pointer rests (the innermost element under it) and the
// element the keyboard focus reaches.
const cases: [string, () => ReactNode, () => HTMLElement, () => HTMLElement, string, string | null][] = [
  [
    'an inline editor: its value above the hint',
    () => <EditableText value={long} onSave={async () => {}} />,
    () => screen.getByText(long),
    () => screen.getByRole('button', { name: long }),
    `${long}\nClick to edit`,
    'Click to edit',
  ],
  [
    "a select: the chosen option's label",
    () => <SearchSelect options={[{ id: 'd', label: long }]} value="d" ariaLabel="Department" onChange={() => {}} />,
    () => screen.getByText(long),
    () => screen.getByRole('button', { name: 'Department' }),
    long,
    null,
  ],
  [
    "a link's label",
    () => (
      <a href="/complementaries">
        <span style={ELLIPSIS}>Complementary activities</span>
      </a>
    ),
    () => screen.getByText('Complementary activities'),
    () => screen.getByRole('link'),
    'Complementary activities',
    null,
  ],
  [
    "a button whose title already says everything: the title alone",
    () => (
      <button type="button" title={'Mathematics\nJorge Alonso'}>
        <span style={ELLIPSIS}>Mathematics</span>
      </button>
    ),
    () => screen.getByText('Mathematics'),
    () => screen.getByRole('button', { name: 'Mathematics' }),
    'Mathematics\nJorge Alonso',
    'Mathematics\nJorge Alonso',
  ],
  [
    'a button whose title is a hint: the text above the hint',
    () => (
      <button type="button" title="Pinned — click to unpin">
        <span style={ELLIPSIS}>Mathematics</span>
      </button>
    ),
    () => screen.getByText('Mathematics'),
    () => screen.getByRole('button', { name: 'Mathematics' }),
    'Mathematics\nPinned — click to unpin',
    'Pinned — click to unpin',
  ],
];

describe('a cut text shows whole in its tooltip', () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it.each(cases)('%s, on the first rest of the pointer', (_, ui, rested, __, whenCut, whenWhole) => {
    withCutLabels(ui());
    textWider(true);
    fireEvent.pointerOver(rested(), { clientX: 20, clientY: 20 });
    act(() => {
      vi.advanceTimersByTime(TITLE_DELAY_MS);
    });
    expect(tip()).toBe(whenCut);

    // The same text, whole.
    fireEvent.pointerOver(document.body);
    textWider(false);
    fireEvent.pointerOver(rested(), { clientX: 20, clientY: 20 });
    act(() => {
      vi.advanceTimersByTime(TITLE_DELAY_MS);
    });
    expect(tip()).toBe(whenWhole);
  });

  // jsdom tells keyboard focus from other focus only for some elements;
  // the window test focuses each of these with the keyboard.
  it.each(cases)('%s, on keyboard focus', (_, ui, __, focused, whenCut, whenWhole) => {
    withCutLabels(ui());
    textWider(true);
    expect(focusTooltipText(focused())).toBe(whenCut);
    textWider(false);
    expect(focusTooltipText(focused())).toBe(whenWhole);
  });
});
