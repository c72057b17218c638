import type { TextKey } from '../i18n/catalogs';
import { useI18n } from '../i18n/I18nProvider';

// Stands in for a page whose content is not built yet: its title only.
export function PagePlaceholder({ title }: { title: TextKey }) {
  const { t } = useI18n();
  return (
    <section className="page-placeholder">
      <h1>{t(title)}</h1>
    </section>
  );
}
