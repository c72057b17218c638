import { readFileSync, renameSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';

const require = createRequire(import.meta.url);

// The window embeds dist/ and loads nothing from the network, so the fonts are
// bundled; their licence has to travel with them.
function fontLicences(): Plugin {
  const packages = ['@fontsource/ibm-plex-sans', '@fontsource/ibm-plex-mono', '@fontsource/noto-sans-math'];
  return {
    name: 'quorvel-font-licences',
    apply: 'build',
    generateBundle() {
      for (const name of packages) {
        this.emitFile({
          type: 'asset',
          fileName: `licenses/${name.split('/')[1]}.txt`,
          source: readFileSync(require.resolve(`${name}/LICENSE`)),
        });
      }
    },
  };
}

// The widget gallery is a page of the test build only: `vite build --mode
// gallery` builds gallery.html alone, as the index.html of its own folder
// (QUORVEL_GALLERY_DIR, else dist-gallery) with relative addresses, so that
// the test program can serve it under any path. The shipped build never
// sees it.
export const GALLERY_MODE = 'gallery';

function galleryAsEntry(): Plugin {
  return {
    name: 'quorvel-gallery-entry',
    apply: 'build',
    writeBundle(options) {
      const folder = options.dir ?? 'dist-gallery';
      renameSync(join(folder, 'gallery.html'), join(folder, 'index.html'));
    },
  };
}

export default defineConfig(({ mode }) => ({
  plugins: mode === GALLERY_MODE ? [react(), fontLicences(), galleryAsEntry()] : [react(), fontLicences()],
  // The shell serves the built files at the root of the window's origin.
  base: mode === GALLERY_MODE ? './' : '/',
  build:
    mode === GALLERY_MODE
      ? {
          outDir: process.env.QUORVEL_GALLERY_DIR ?? 'dist-gallery',
          emptyOutDir: true,
          rolldownOptions: { input: 'gallery.html' },
        }
      : {
          outDir: 'dist',
          emptyOutDir: true,
        },
  server: {
    port: 1420,
    strictPort: true,
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/test/setup.ts'],
    // Generous: the suite runs beside the solver's tests on a busy machine.
    testTimeout: 60_000,
  },
}));
