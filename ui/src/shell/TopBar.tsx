import { useI18n } from '../i18n/I18nProvider';
import { SchoolSwitcher } from './SchoolSwitcher';

// The bar, its left part and its label move the window; the switcher does not.
export function TopBar() {
  const { t } = useI18n();
  return (
    <header className="topbar" data-quorvel-drag-region="">
      <div className="topbar-left" data-quorvel-drag-region="">
        <span className="topbar-label eyebrow" data-quorvel-drag-region="">
          {t('topbar.school')}
        </span>
        <SchoolSwitcher />
      </div>
    </header>
  );
}
