import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { BrowserRouter } from 'react-router';
import { App } from './App';
import { scheduleWindowShow } from './bootstrap/showWindow';
import { followSystemTheme, themePreference } from './preferences/theme';
import { textSizePreference } from './preferences/textSize';
import './theme';

// The language was read as its module loaded. The entry document's inline
// script has already themed the page before the first paint; applying the
// theme again here also themes the native window.
textSizePreference.apply();
themePreference.apply();
followSystemTheme();

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <BrowserRouter>
        <App />
      </BrowserRouter>
    </StrictMode>,
  );
}
scheduleWindowShow();
