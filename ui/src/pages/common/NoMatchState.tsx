import type { IconName } from '../../shell/icons/Icon';
import { useI18n } from '../../i18n/I18nProvider';
import { EmptyState } from '../../widgets/Page';

// What a list shows when its filter leaves nothing: the way back is to
// clear the filter.
export function NoMatchState({
  title,
  hint,
  icon,
  onClear,
}: {
  title: string;
  hint: string;
  icon?: IconName;
  onClear(): void;
}) {
  const { t } = useI18n();
  return (
    <EmptyState
      compact
      icon={icon}
      title={title}
      hint={hint}
      action={
        <button type="button" className="outline" onClick={onClear}>
          {t('common.clearFilter')}
        </button>
      }
    />
  );
}
