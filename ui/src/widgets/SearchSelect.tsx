import { useRef, type ReactNode } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { OptionPopover, listOptions, useOptionPopover, type SelectOption } from './OptionPopover';
import './select.css';

// A select shows a search field when it has more options than this.
export const SEARCH_FIELD_THRESHOLD = 7;

export interface SearchSelectProps {
  options: readonly SelectOption[];
  value: string | null | undefined;
  // The none option reports the empty text.
  onChange(id: string): void;
  placeholder?: string;
  searchPlaceholder?: string;
  // Adds the none option, first, with this label.
  emptyOptionLabel?: string;
  disabled?: boolean;
  searchable?: boolean;
  sorted?: boolean;
  className?: string;
  ariaLabel?: string;
  // Makes the trigger a bare icon button.
  icon?: ReactNode;
  title?: string;
}

// A single choice from options in a popover.
export function SearchSelect({
  options,
  value,
  onChange,
  placeholder,
  searchPlaceholder,
  emptyOptionLabel,
  disabled,
  searchable,
  sorted = true,
  className,
  ariaLabel,
  icon,
  title,
}: SearchSelectProps) {
  const { t } = useI18n();
  const trigger = useRef<HTMLButtonElement>(null);
  const popover = useOptionPopover(trigger);
  const withSearch = searchable ?? options.length > SEARCH_FIELD_THRESHOLD;

  // The options are copied as the popover opens, on the chosen row (an
  // absent value is the none option), else on the first.
  const openPopover = () => {
    const copy = listOptions(options, { sorted, noneLabel: emptyOptionLabel });
    popover.show(copy, Math.max(0, copy.findIndex((option) => option.id === (value ?? ''))));
  };

  const selectedLabel = options.find((option) => option.id === value && value !== '')?.label;
  const classes = ['search-select', icon ? 'is-icon' : null, className].filter(Boolean).join(' ');
  return (
    <>
      <button
        ref={trigger}
        type="button"
        className={classes}
        disabled={disabled}
        aria-haspopup="listbox"
        aria-expanded={popover.open}
        aria-label={ariaLabel}
        title={icon ? (title ?? ariaLabel) : title}
        onClick={() => (popover.open ? popover.close() : openPopover())}
      >
        {icon ?? (
          <>
            <span className={selectedLabel === undefined ? 'search-select-label is-empty' : 'search-select-label'}>
              {selectedLabel ?? placeholder ?? t('common.select')}
            </span>
            <span className="search-select-caret" aria-hidden="true">
              ▾
            </span>
          </>
        )}
      </button>
      {popover.open && (
        <OptionPopover
          anchor={trigger.current}
          popoverRef={popover.popoverRef}
          shown={popover.shown}
          active={popover.active}
          onActivate={popover.setActive}
          onChoose={(option) => {
            onChange(option.id);
            popover.close(true);
          }}
          onClose={() => popover.close(true)}
          selectedId={value ?? ''}
          search={popover.search}
          onSearch={popover.onSearch}
          searchPlaceholder={searchPlaceholder}
          withSearch={withSearch}
        />
      )}
    </>
  );
}
