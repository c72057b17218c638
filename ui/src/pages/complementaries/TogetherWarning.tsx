import { useI18n } from '../../i18n/I18nProvider';

// "May limit solutions", with its explanation on hover or keyboard focus.
export function TogetherWarning() {
  const { t } = useI18n();
  return (
    <span className="hover-warning" tabIndex={0}>
      <span aria-hidden="true">⚠</span> {t('complementaries.allTogetherWarning')}
      <span className="hover-warning-bubble" role="tooltip">
        {t('complementaries.allTogetherWarningDetail')}
      </span>
    </span>
  );
}
