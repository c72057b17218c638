import { renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { useConfirm, useConfirmRemove } from '../confirm/ConfirmProvider';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { useSolve } from '../solve/SolveProvider';
import { useToast } from '../toast/ToastProvider';
import { useUpdater } from '../updater/UpdaterProvider';

describe('a hook used outside its provider', () => {
  it.each<[string, () => unknown, string]>([
    ['useI18n', useI18n, 'useI18n must be used inside <I18nProvider>'],
    ['useToast', useToast, 'useToast must be used inside <ToastProvider>'],
    ['useConfirm', useConfirm, 'useConfirm must be used inside <ConfirmProvider>'],
    ['useConfirmRemove', useConfirmRemove, 'useConfirm must be used inside <ConfirmProvider>'],
    ['useSchool', useSchool, 'useSchool must be used inside <SchoolProvider>'],
    ['useSolve', useSolve, 'useSolve requires a SolveProvider'],
    ['useUpdater', useUpdater, 'useUpdater must be used inside <UpdaterProvider>'],
  ])('%s fails at once', (_, hook, message) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => renderHook(hook)).toThrow(message);
    vi.restoreAllMocks();
  });
});
