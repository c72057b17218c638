import type { ReactNode } from 'react';
import { useI18n } from '../../i18n/I18nProvider';
import type { TextKey } from '../../i18n/catalogs';
import { Switch } from '../../widgets/Switch';

// One objective: its switch, what it asks for, and its own figures, which
// stay usable while it is off.
export function ObjectiveRow({
  title,
  rule,
  enabled,
  onEnabled,
  children,
}: {
  title: TextKey;
  rule: TextKey;
  enabled: boolean;
  onEnabled(enabled: boolean): void;
  children?: ReactNode;
}) {
  const { t } = useI18n();
  return (
    <div className={enabled ? 'objective-row' : 'objective-row is-off'}>
      <Switch checked={enabled} ariaLabel={t('tuning.enableAria', { title: t(title) })} onChange={onEnabled} />
      <div className="objective-text">
        <div className="objective-title">{t(title)}</div>
        <p className="objective-rule">{t(rule)}</p>
      </div>
      {children && <div className="objective-controls">{children}</div>}
    </div>
  );
}
