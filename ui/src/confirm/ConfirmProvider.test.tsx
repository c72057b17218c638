import { act, fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { describe, expect, it } from 'vitest';
import { I18nProvider } from '../i18n/I18nProvider';
import { setModuleLanguage } from '../i18n/translate';
import { probe } from '../test/probe';
import { useConfirm, useConfirmRemove, useConfirmRemoveFrom, ConfirmProvider } from './ConfirmProvider';

function renderConfirm() {
  setModuleLanguage('en');
  const confirm = probe(() => ({
    confirm: useConfirm(),
    remove: useConfirmRemove(),
    removeFrom: useConfirmRemoveFrom(),
  }));
  render(
    <I18nProvider>
      <ConfirmProvider>
        <confirm.Probe />
      </ConfirmProvider>
    </I18nProvider>,
  );
  return confirm.value;
}

// Opens the dialog; the answer comes once the user has chosen.
async function ask(question: () => Promise<boolean>): Promise<{ answer: Promise<boolean> }> {
  let answer: Promise<boolean> = Promise.resolve(false);
  await act(async () => {
    answer = question();
  });
  return { answer };
}

describe('confirmation', () => {
  it('answers true from the confirm button, which has the focus', async () => {
    const hooks = renderConfirm();
    const { answer } = await ask(() => hooks().confirm({ title: 'Apply the edit?', body: 'Two warnings.' }));
    expect(screen.getByRole('heading', { name: 'Apply the edit?' })).toBeInTheDocument();
    const confirmButton = screen.getByRole('button', { name: 'Confirm' });
    expect(confirmButton).toHaveFocus();
    await userEvent.click(confirmButton);
    await expect(answer).resolves.toBe(true);
  });

  it.each([
    ['the cancel button', () => userEvent.click(screen.getByRole('button', { name: 'Cancel' }))],
    ['a click on the backdrop', () => userEvent.click(document.querySelector('dialog')!)],
    ['a close of the dialog', () => act(() => document.querySelector('dialog')!.close())],
  ])('answers false from %s', async (_, dismiss) => {
    const hooks = renderConfirm();
    const { answer } = await ask(() => hooks().confirm({ title: 'Sure?' }));
    await dismiss();
    await expect(answer).resolves.toBe(false);
  });

  it('asks a removal as a danger, with the cancel button focused and the details listed', async () => {
    const hooks = renderConfirm();
    await ask(() => hooks().remove({ name: 'Maths', details: ['3 assignments', '1 pin'] }));
    expect(document.querySelector('dialog')).toHaveClass('confirm-dialog', 'is-danger');
    expect(screen.getByRole('heading', { name: 'Remove Maths?' })).toBeInTheDocument();
    expect(screen.getByText("This action can't be undone.")).toBeInTheDocument();
    expect(screen.getAllByRole('listitem').map((item) => item.textContent)).toEqual([
      '→ 3 assignments',
      '→ 1 pin',
    ]);
    expect(screen.getByRole('button', { name: 'Delete' })).toHaveClass('danger-solid');
    expect(screen.getByRole('button', { name: 'Cancel' })).toHaveFocus();
  });

  it('names the context of a removal from something', async () => {
    const hooks = renderConfirm();
    await ask(() => hooks().removeFrom({ name: 'Ana', from: '1º ESO A' }));
    expect(screen.getByRole('heading', { name: 'Remove Ana from 1º ESO A?' })).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Remove' })).toBeInTheDocument();
  });

  it('answers an earlier question false when a new one replaces it', async () => {
    const hooks = renderConfirm();
    const { answer: first } = await ask(() => hooks().confirm({ title: 'First?' }));
    await ask(() => hooks().confirm({ title: 'Second?' }));
    await expect(first).resolves.toBe(false);
    fireEvent.click(screen.getByRole('button', { name: 'Confirm' }));
  });
});
