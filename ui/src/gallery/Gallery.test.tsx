import { screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import viteConfig, { GALLERY_MODE } from '../../vite.config';
import { renderInEnglish } from '../test/renderWithProviders';
import { GALLERY_SECTIONS, Gallery } from './Gallery';

describe('the widget gallery', () => {
  it('shows every widget of the kit', () => {
    renderInEnglish(<Gallery />);
    const shown = [...document.querySelectorAll('[data-widget]')].map((section) => section.getAttribute('data-widget'));
    expect(shown).toEqual([...GALLERY_SECTIONS]);
    expect(screen.getByRole('heading', { level: 1, name: 'Widget gallery' })).toBeInTheDocument();
  });

  it('is built only in its own mode, never into the shipped interface', () => {
    const build = (mode: string) => {
      const config = typeof viteConfig === 'function' ? viteConfig({ mode, command: 'build' }) : viteConfig;
      return (config as { build: { outDir: string; rolldownOptions?: { input?: unknown } } }).build;
    };
    expect(build('production')).toEqual({ outDir: 'dist', emptyOutDir: true });
    expect(build(GALLERY_MODE).rolldownOptions?.input).toBe('gallery.html');
    expect(build(GALLERY_MODE).outDir).not.toBe('dist');
  });
});
