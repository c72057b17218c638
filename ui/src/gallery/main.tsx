import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { scheduleWindowShow } from '../bootstrap/showWindow';
import { I18nProvider } from '../i18n/I18nProvider';
import { setModuleLanguage } from '../i18n/translate';
import { applyTheme } from '../preferences/theme';
import '../theme';
import { Gallery } from './Gallery';

// The gallery's document: "?theme=dark" shows it in the dark theme, anything
// else in the light one; its texts are English.
const dark = new URLSearchParams(window.location.search).get('theme') === 'dark';
applyTheme(dark ? 'dark' : 'light');
setModuleLanguage('en');

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <I18nProvider>
        <Gallery />
      </I18nProvider>
    </StrictMode>,
  );
}
scheduleWindowShow();
