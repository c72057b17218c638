import { useI18n } from '../../i18n/I18nProvider';
import { Switch } from '../../widgets/Switch';

export function BreakSwitch({ allowBreak, onChange }: { allowBreak: boolean; onChange(allowBreak: boolean): void }) {
  const { t } = useI18n();
  return (
    <div className="switch-field">
      <Switch checked={allowBreak} ariaLabel={t('follows.allowBreak')} onChange={onChange} />
      <span className="switch-field-title">
        {t('follows.allowBreak')}
        <span className="switch-field-hint">{t(allowBreak ? 'follows.allowBreakOnHint' : 'follows.allowBreakOffHint')}</span>
      </span>
    </div>
  );
}
