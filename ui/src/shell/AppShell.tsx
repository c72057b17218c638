import { useCallback, useEffect, useState } from 'react';
import { TitleTooltips } from '../widgets/TitleTooltip';
import { CommandPalette } from './CommandPalette';
import { PageStage } from './PageStage';
import { pagePreloaders, preloadPage } from './pagePreloaders';
import { Sidebar } from './Sidebar';
import { TopBar } from './TopBar';
import './shell.css';

const idleFallbackMs = 1200;

// Starts the optimizer page's download at once (a solve is the likeliest
// next step) and every other page's when the webview is idle.
function usePagePreloading(): void {
  useEffect(() => {
    preloadPage('/optimizer');
    const preloadAll = () => Object.keys(pagePreloaders).forEach(preloadPage);
    if (typeof window.requestIdleCallback === 'function') {
      const handle = window.requestIdleCallback(preloadAll);
      return () => window.cancelIdleCallback(handle);
    }
    const timer = setTimeout(preloadAll, idleFallbackMs);
    return () => clearTimeout(timer);
  }, []);
}

// Cmd+K or Ctrl+K opens and closes the palette.
function usePaletteShortcut(toggle: () => void): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if ((event.metaKey || event.ctrlKey) && event.key.toLowerCase() === 'k') {
        event.preventDefault();
        toggle();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [toggle]);
}

export function AppShell() {
  const [paletteOpen, setPaletteOpen] = useState(false);
  usePagePreloading();
  usePaletteShortcut(useCallback(() => setPaletteOpen((open) => !open), []));
  return (
    <div className="app-shell">
      <Sidebar />
      <div className="app-main">
        <TopBar />
        <main className="app-content">
          <PageStage />
        </main>
      </div>
      <CommandPalette open={paletteOpen} onClose={() => setPaletteOpen(false)} />
      <TitleTooltips />
    </div>
  );
}
