import type { CSSProperties } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { LineDrawing } from '../shell/icons/Icon';
import type { ListView } from './useListView';
import './list.css';

// The filter box of a list view. Pages put it in a panel head (class
// "list-panel-head", which sticks to the top of the scrolling page) beside
// the count "{visible} of {total}".
export function ListControls<T>({ view, searchPlaceholder }: { view: ListView<T>; searchPlaceholder?: string }) {
  const { t } = useI18n();
  const placeholder = searchPlaceholder ?? t('common.filterPlaceholder');
  return (
    <label className="list-filter" style={{ '--placeholder-chars': placeholder.length } as CSSProperties}>
      <LineDrawing size={14} canvas={16} strokeWidth={1.5} className="list-filter-glyph">
        <circle cx="7" cy="7" r="4.5" />
        <path d="M10.4 10.4l3.6 3.6" />
      </LineDrawing>
      <input
        type="search"
        value={view.query}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(event) => view.setQuery(event.target.value)}
      />
    </label>
  );
}
