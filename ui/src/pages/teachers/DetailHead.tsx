import { useI18n } from '../../i18n/I18nProvider';

// The head of the teacher's dialogs: what the dialog is, the teacher, a line
// under the name and the close button.
export function DetailHead({
  eyebrow,
  title,
  subtitle,
  onClose,
}: {
  eyebrow: string;
  title: string;
  subtitle: string;
  onClose(): void;
}) {
  const { t } = useI18n();
  return (
    <header className="detail-dialog-head">
      <div>
        <p className="eyebrow">{eyebrow}</p>
        <h2 className="detail-dialog-title">{title}</h2>
        <p className="detail-dialog-slot">{subtitle}</p>
      </div>
      <button type="button" className="icon detail-dialog-close" aria-label={t('common.closeAria')} onClick={onClose}>
        ×
      </button>
    </header>
  );
}
