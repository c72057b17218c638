import { useEffect, useId, useRef, useState, type KeyboardEvent, type RefObject } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { foldSearchText } from '../text/foldSearchText';
import { compareNatural } from './compareNatural';
import { PopoverLayer, useOutsideDismiss, useSelectPlacement } from './popover';

export interface SelectOption {
  // The empty text is the id of the none option.
  id: string;
  label: string;
  disabled?: boolean;
}

export interface ListedOption extends SelectOption {
  folded: string;
  // The none option: first, never sorted, never filtered out.
  none?: boolean;
}

// Both selects open a 300 px popover whose list scrolls beyond 320 px.
export const SELECT_POPOVER_WIDTH = 300;

// Labels are folded once per opening, not per keystroke.
export function listOptions(
  options: readonly SelectOption[],
  { sorted, noneLabel }: { sorted: boolean; noneLabel?: string },
): ListedOption[] {
  const listed = options.map((option) => ({ ...option, folded: foldSearchText(option.label) }));
  if (sorted) listed.sort((a, b) => compareNatural(a.label, b.label));
  if (noneLabel === undefined) return listed;
  return [{ id: '', label: noneLabel, folded: '', none: true }, ...listed];
}

export function matchingOptions(listed: readonly ListedOption[], search: string): ListedOption[] {
  const folded = foldSearchText(search.trim());
  return listed.filter((option) => option.none || option.folded.includes(folded));
}

// The state of a select's popover: the options as copied when it opened
// (none while closed), the search text, the active row and the options
// shown (those matching the search, less the `hidden` ones). A press outside
// the trigger and the popover, a scroll or a resize closes it; it is placed
// again whenever the number of shown options or `placementKey` changes.
export function useOptionPopover(
  trigger: RefObject<HTMLButtonElement | null>,
  { hidden, placementKey }: { hidden?: ReadonlySet<string>; placementKey?: unknown } = {},
) {
  const popoverRef = useRef<HTMLDivElement>(null);
  const [listed, setListed] = useState<ListedOption[] | null>(null);
  const [search, setSearch] = useState('');
  const [active, setActive] = useState(0);
  const open = listed !== null;
  const shown = listed ? matchingOptions(listed, search).filter((option) => !hidden?.has(option.id)) : [];

  const show = (options: ListedOption[], activeIndex = 0) => {
    setListed(options);
    setSearch('');
    setActive(activeIndex);
  };
  const close = (refocus = false) => {
    setListed(null);
    setSearch('');
    setActive(0);
    if (refocus) trigger.current?.focus();
  };
  // Typing starts again from the first row.
  const onSearch = (text: string) => {
    setSearch(text);
    setActive(0);
  };
  useOutsideDismiss(open, popoverRef, [trigger], () => close());
  useSelectPlacement(open, trigger, popoverRef, SELECT_POPOVER_WIDTH, [shown.length, placementKey]);

  return { popoverRef, open, shown, search, onSearch, active, setActive, show, close };
}

// The popover of a select: an optional search field over the list of shown
// options. The keys act on the field when there is one, else on the list.
export function OptionPopover({
  anchor,
  popoverRef,
  shown,
  active,
  onActivate,
  onChoose,
  onClose,
  selectedId,
  search,
  onSearch,
  searchPlaceholder,
  withSearch,
  className,
}: {
  anchor: HTMLElement | null;
  popoverRef: RefObject<HTMLDivElement | null>;
  shown: readonly ListedOption[];
  active: number;
  onActivate(index: number): void;
  onChoose(option: ListedOption): void;
  onClose(): void;
  selectedId?: string;
  search: string;
  onSearch(text: string): void;
  searchPlaceholder?: string;
  withSearch: boolean;
  className?: string;
}) {
  const { t } = useI18n();
  const listId = useId();
  const field = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);

  useEffect(() => {
    (withSearch ? field.current : list.current)?.focus({ preventScroll: true });
  }, [withSearch]);

  // Scrolls the list alone: scrolling the page would close the popover.
  useEffect(() => {
    const box = list.current;
    const row = box?.querySelector<HTMLElement>(`[data-index="${active}"]`);
    if (!box || !row) return;
    const bottom = row.offsetTop + row.offsetHeight;
    if (row.offsetTop < box.scrollTop) box.scrollTop = row.offsetTop;
    else if (bottom > box.scrollTop + box.clientHeight) box.scrollTop = bottom - box.clientHeight;
  }, [active, shown]);

  const choose = (option: ListedOption | undefined) => {
    if (option && !option.disabled) onChoose(option);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    switch (event.key) {
      case 'ArrowDown':
        event.preventDefault();
        onActivate(Math.min(shown.length - 1, active + 1));
        break;
      case 'ArrowUp':
        event.preventDefault();
        onActivate(Math.max(0, active - 1));
        break;
      case 'Enter':
        event.preventDefault();
        choose(shown[active]);
        break;
      case 'Escape':
        // Closes the popover only, not a dialog around it.
        event.preventDefault();
        event.stopPropagation();
        onClose();
        break;
    }
  };

  const activeId = shown[active] ? `${listId}-${active}` : undefined;
  return (
    <PopoverLayer anchor={anchor} onDismiss={onClose}>
      <div
        ref={popoverRef}
        className={['select-popover', className].filter(Boolean).join(' ')}
        style={{ width: SELECT_POPOVER_WIDTH }}
      >
        {withSearch && (
          <input
            ref={field}
            type="search"
            className="select-search"
            value={search}
            placeholder={searchPlaceholder ?? t('common.searchPlaceholder')}
            aria-controls={listId}
            aria-activedescendant={activeId}
            onChange={(event) => onSearch(event.target.value)}
            onKeyDown={onKeyDown}
          />
        )}
        <div
          ref={list}
          id={listId}
          role="listbox"
          className="select-list"
          tabIndex={withSearch ? undefined : -1}
          aria-activedescendant={withSearch ? undefined : activeId}
          onKeyDown={withSearch ? undefined : onKeyDown}
        >
          {shown.length === 0 && <div className="select-empty">{t('tagSelect.noMatches')}</div>}
          {shown.map((option, index) => (
            <div
              key={option.none ? '' : option.id}
              id={`${listId}-${index}`}
              data-index={index}
              role="option"
              aria-selected={selectedId !== undefined && option.id === selectedId}
              aria-disabled={option.disabled || undefined}
              className={[
                'select-option',
                index === active ? 'is-active' : null,
                option.none ? 'is-none' : null,
                option.disabled ? 'is-disabled' : null,
              ]
                .filter(Boolean)
                .join(' ')}
              onMouseMove={() => index !== active && onActivate(index)}
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => choose(option)}
            >
              {option.label}
            </div>
          ))}
        </div>
      </div>
    </PopoverLayer>
  );
}
