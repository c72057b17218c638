import { fireEvent, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { EditableText } from './EditableText';
import { SearchSelect } from './SearchSelect';

// jsdom lays nothing out; these widths stand for a text wider than its box.
function textWider(than: boolean) {
  vi.spyOn(HTMLElement.prototype, 'scrollWidth', 'get').mockReturnValue(than ? 200 : 80);
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(80);
}

const long = 'Ciencias Sociales y Humanidades';

describe('a cut text shows whole in its tooltip', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each<[string, () => void, () => HTMLElement, string | null, string | null]>([
    [
      'an inline editor',
      () => renderInEnglish(<EditableText value={long} onSave={async () => {}} />),
      () => screen.getByRole('button'),
      `${long}\nClick to edit`,
      'Click to edit',
    ],
    [
      'a select',
      () =>
        renderInEnglish(
          <SearchSelect options={[{ id: 'd', label: long }]} value="d" ariaLabel="Department" onChange={() => {}} />,
        ),
      () => screen.getByRole('button', { name: 'Department' }),
      long,
      null,
    ],
  ])('%s, measured on hover and on focus', (_, render, element, whenCut, whenWhole) => {
    render();
    textWider(true);
    fireEvent.pointerEnter(element());
    expect(element().getAttribute('title')).toBe(whenCut);
    textWider(false);
    fireEvent.focus(element());
    expect(element().getAttribute('title')).toBe(whenWhole);
  });
});
