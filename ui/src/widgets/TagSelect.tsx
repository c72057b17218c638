import { useRef } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { OptionPopover, listOptions, useOptionPopover, type SelectOption } from './OptionPopover';
import './select.css';

export interface TagSelectProps {
  options: readonly SelectOption[];
  selectedIds: readonly string[];
  onAdd(id: string): void;
  onRemove(id: string): void;
  searchPlaceholder?: string;
  addLabel?: string;
  // Shown while nothing is chosen; the empty text shows nothing.
  emptyLabel?: string;
}

// The chosen options as removable tags, and a popover to add more. The
// popover stays open after each addition, so that several can be added in a
// row.
export function TagSelect({
  options,
  selectedIds,
  onAdd,
  onRemove,
  searchPlaceholder,
  addLabel,
  emptyLabel,
}: TagSelectProps) {
  const { t } = useI18n();
  const addButton = useRef<HTMLButtonElement>(null);
  const byId = new Map(options.map((option) => [option.id, option]));
  const tags = selectedIds.flatMap((id) => byId.get(id) ?? []);
  const popover = useOptionPopover(addButton, { hidden: new Set(selectedIds), placementKey: tags.length });

  const empty = emptyLabel ?? t('tagSelect.noneSelected');
  return (
    <div className="tag-select">
      {tags.map((tag) => (
        <span key={tag.id} className="tag">
          <span className="tag-label">{tag.label}</span>
          <button
            type="button"
            className="tag-remove"
            aria-label={t('tagSelect.removeAria', { name: tag.label })}
            title={t('tagSelect.removeAria', { name: tag.label })}
            onClick={() => onRemove(tag.id)}
          >
            ×
          </button>
        </span>
      ))}
      {tags.length === 0 && empty !== '' && <span className="tag-select-empty">{empty}</span>}
      <button
        ref={addButton}
        type="button"
        className="tag-add"
        aria-haspopup="listbox"
        aria-expanded={popover.open}
        onClick={() => (popover.open ? popover.close() : popover.show(listOptions(options, { sorted: true })))}
      >
        + {addLabel ?? t('common.add')}
      </button>
      {popover.open && (
        <OptionPopover
          anchor={addButton.current}
          popoverRef={popover.popoverRef}
          shown={popover.shown}
          active={popover.active}
          onActivate={popover.setActive}
          onChoose={(option) => {
            onAdd(option.id);
            popover.setActive(0);
          }}
          onClose={() => popover.close(true)}
          search={popover.search}
          onSearch={popover.onSearch}
          searchPlaceholder={searchPlaceholder}
          withSearch
        />
      )}
    </div>
  );
}
