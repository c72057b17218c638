import type { CSSProperties } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { languageOptions } from '../i18n/translate';
import { textSizeOptions, useTextSize } from '../preferences/textSize';
import { themeOptions, useTheme } from '../preferences/theme';
import { textScale } from '../theme/appearance';
import { Page } from '../widgets';
import { Choice, ChoicePanel } from './settings/ChoicePanel';
import { UpdateCard } from './settings/UpdateCard';
import './settings/settings.css';

// Program-wide preferences: every value lives in its provider or preference
// and is stored there, so the page keeps no state of its own.
export default function SettingsPage() {
  const { t, language, setLanguage } = useI18n();
  const [theme, setTheme] = useTheme();
  const [textSize, setTextSize] = useTextSize();

  return (
    <Page title={t('nav.settings')} description={t('settings.desc')}>
      <div className="settings-grid">
        <ChoicePanel
          title={t('settings.language')}
          meta={t('settings.languageMeta')}
          groupLabel={t('settings.languageAria')}
        >
          {languageOptions.map((option) => (
            <Choice
              key={option.value}
              active={option.value === language}
              onSelect={() => setLanguage(option.value)}
            >
              <span className="settings-choice-name">{option.label}</span>
              <span className="settings-choice-code mono">{option.value.toUpperCase()}</span>
            </Choice>
          ))}
        </ChoicePanel>

        <ChoicePanel
          title={t('settings.appearance')}
          meta={t('settings.appearanceMeta')}
          groupLabel={t('settings.themeAria')}
        >
          {themeOptions.map((option) => (
            <Choice key={option.value} active={option.value === theme} onSelect={() => setTheme(option.value)}>
              <span className={`theme-swatch is-${option.value}`} aria-hidden="true">
                <span />
                <span />
                <span />
              </span>
              <span className="settings-choice-name">{t(option.label)}</span>
              <span className="settings-choice-hint">{t(option.hint)}</span>
            </Choice>
          ))}
        </ChoicePanel>

        <ChoicePanel
          title={t('settings.textSize')}
          meta={t('settings.textSizeMeta')}
          groupLabel={t('settings.textSize')}
          footer={<p className="settings-hint">{t('settings.textSizeHint')}</p>}
        >
          {textSizeOptions.map((option) => (
            <Choice
              key={option.value}
              active={option.value === textSize}
              onSelect={() => setTextSize(option.value)}
            >
              <span
                className="text-size-sample"
                aria-hidden="true"
                style={{ '--sample-scale': textScale[option.value] } as CSSProperties}
              >
                Aa
              </span>
              <span className="settings-choice-name">{t(option.label)}</span>
              <span className="settings-choice-code mono">{option.sample}</span>
            </Choice>
          ))}
        </ChoicePanel>

        <UpdateCard />
      </div>
    </Page>
  );
}
