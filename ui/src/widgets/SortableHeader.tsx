import type { CSSProperties, ReactNode } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import type { ListView } from './useListView';
import './list.css';

// A header cell whose button cycles the list's sort on this column.
export function SortableHeader<T>({
  view,
  sortId,
  children,
  style,
  className,
}: {
  view: ListView<T>;
  sortId: string;
  children: ReactNode;
  style?: CSSProperties;
  className?: string;
}) {
  const { t } = useI18n();
  const label = view.sortOptions.find((option) => option.id === sortId)?.label ?? '';
  const active = view.sortId === sortId;
  const ascending = view.direction === 'asc';
  const mark = active ? (ascending ? '↑' : '↓') : '↕';
  const description = active
    ? t('sort.sortedBy', { label, direction: t(ascending ? 'sort.ascending' : 'sort.descending') })
    : t('sort.sortBy', { label });
  return (
    <th className={className} style={style} aria-sort={active ? (ascending ? 'ascending' : 'descending') : undefined}>
      <button
        type="button"
        className={active ? 'sort-header is-active' : 'sort-header'}
        aria-label={description}
        title={description}
        onClick={() => view.cycleSort(sortId)}
      >
        {children}
        <span className="sort-mark" aria-hidden="true">
          {mark}
        </span>
      </button>
    </th>
  );
}
