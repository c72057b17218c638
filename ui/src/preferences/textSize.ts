import type { TextKey } from '../i18n/catalogs';
import { textSizes, type TextSize } from '../theme/appearance';
import { createPreference } from './preference';
import { storageKeys } from './storage';

export const textSizeOptions: readonly { value: TextSize; label: TextKey; sample: string }[] = [
  { value: 'sm', label: 'textSize.sm', sample: '0.9×' },
  { value: 'md', label: 'textSize.md', sample: '1.0×' },
  { value: 'lg', label: 'textSize.lg', sample: '1.15×' },
  { value: 'xl', label: 'textSize.xl', sample: '1.3×' },
];

export function applyTextSize(size: TextSize): void {
  document.documentElement.setAttribute('data-text-size', size);
}

export const textSizePreference = createPreference(
  storageKeys.textSize,
  textSizes,
  'md',
  applyTextSize,
);

export const useTextSize = textSizePreference.use;
