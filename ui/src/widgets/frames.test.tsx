import { screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { renderInEnglish } from '../test/renderWithProviders';
import { CreateField, CreateModal } from './CreateModal';
import { NoSchoolState, Page } from './Page';
import { Switch } from './Switch';

describe('Page', () => {
  it('puts the title, description and actions in its head, then the body', () => {
    renderInEnglish(
      <Page title="Teachers" description="Who teaches what." actions={<button type="button">Add</button>}>
        <p>Body</p>
      </Page>,
    );
    expect(screen.getByRole('heading', { level: 1, name: 'Teachers' })).toBeInTheDocument();
    expect(screen.getByText('Who teaches what.')).toHaveClass('page-description');
    expect(screen.getByRole('button', { name: 'Add' }).closest('.page-actions')).not.toBeNull();
  });

  it('says no school is selected', () => {
    renderInEnglish(<NoSchoolState />);
    expect(screen.getByText('No school selected')).toBeInTheDocument();
  });
});

describe('CreateModal', () => {
  function Creator({ onSubmit, onClose = () => {} }: { onSubmit: (name: string) => void; onClose?: () => void }) {
    const [name, setName] = useState('');
    return (
      <CreateModal
        open
        title="New room"
        onClose={onClose}
        onSubmit={() => onSubmit(name)}
        canSubmit={name.trim() !== ''}
      >
        <CreateField label="Name">
          <input data-autofocus value={name} onChange={(event) => setName(event.target.value)} />
        </CreateField>
      </CreateModal>
    );
  }

  it('submits with Enter or its button only while it can', async () => {
    const onSubmit = vi.fn();
    renderInEnglish(<Creator onSubmit={onSubmit} />);
    const field = screen.getByRole('textbox', { name: 'Name' });
    expect(field).toHaveFocus();
    expect(screen.getByRole('button', { name: 'Create' })).toBeDisabled();
    await userEvent.keyboard('{Enter}');
    expect(onSubmit).not.toHaveBeenCalled();
    await userEvent.type(field, 'Lab 2{Enter}');
    await userEvent.click(screen.getByRole('button', { name: 'Create' }));
    expect(onSubmit.mock.calls).toEqual([['Lab 2'], ['Lab 2']]);
  });

  it('closes from its "×" and its Cancel button', async () => {
    const onClose = vi.fn();
    renderInEnglish(<Creator onSubmit={vi.fn()} onClose={onClose} />);
    await userEvent.click(screen.getByRole('button', { name: 'Close dialog' }));
    await userEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe('Switch', () => {
  it.each([true, false])('reports the negation of %s and exposes its state', async (checked) => {
    const onChange = vi.fn();
    renderInEnglish(<Switch checked={checked} onChange={onChange} ariaLabel="All together" />);
    const control = screen.getByRole('switch', { name: 'All together' });
    expect(control).toHaveAttribute('aria-checked', String(checked));
    expect(control.classList.contains('is-on')).toBe(checked);
    await userEvent.click(control);
    expect(onChange).toHaveBeenCalledWith(!checked);
  });
});
