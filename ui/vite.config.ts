import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import react from '@vitejs/plugin-react';
import type { Plugin } from 'vite';
import { defineConfig } from 'vitest/config';

const require = createRequire(import.meta.url);

// The window embeds dist/ and loads nothing from the network, so the fonts are
// bundled; their licence has to travel with them.
function fontLicences(): Plugin {
  const packages = ['@fontsource/ibm-plex-sans', '@fontsource/ibm-plex-mono'];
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

export default defineConfig({
  plugins: [react(), fontLicences()],
  // The shell serves the built files at the root of the window's origin.
  base: '/',
  build: {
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
});
