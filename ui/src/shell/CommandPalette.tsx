import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { useNavigate } from 'react-router';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { PaletteIcon } from './icons/PaletteIcon';
import { buildPaletteItems, filterPaletteItems, type PaletteItem } from './paletteItems';

export interface CommandPaletteProps {
  open: boolean;
  onClose(): void;
}

export function CommandPalette({ open, onClose }: CommandPaletteProps) {
  if (!open) return null;
  return <OpenPalette onClose={onClose} />;
}

// Mounted only while open, so the query and the selection start afresh.
function OpenPalette({ onClose }: { onClose(): void }) {
  const { t } = useI18n();
  const { current, roster } = useSchool();
  const navigate = useNavigate();
  const [query, setQuery] = useState('');
  const [selected, setSelected] = useState(0);
  const input = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLDivElement>(null);

  const items = useMemo(() => buildPaletteItems(t, current, roster), [t, current, roster]);
  const groups = useMemo(() => filterPaletteItems(items, query, t), [items, query, t]);
  const rows = useMemo(() => groups.flatMap((group) => group.items), [groups]);
  const selection = selected < rows.length ? selected : 0;

  useEffect(() => {
    const frame = requestAnimationFrame(() => input.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, []);

  useEffect(() => {
    list.current
      ?.querySelector<HTMLElement>(`[data-row="${selection}"]`)
      ?.scrollIntoView?.({ block: 'nearest' });
  }, [selection]);

  const choose = (item: PaletteItem | undefined) => {
    if (!item) return;
    onClose();
    void navigate(item.path);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    switch (event.key) {
      case 'ArrowDown':
        event.preventDefault();
        setSelected(Math.min(selection + 1, Math.max(rows.length - 1, 0)));
        break;
      case 'ArrowUp':
        event.preventDefault();
        setSelected(Math.max(selection - 1, 0));
        break;
      case 'Enter':
        event.preventDefault();
        choose(rows[selection]);
        break;
      case 'Escape':
        event.preventDefault();
        onClose();
        break;
    }
  };

  let position = 0;
  return (
    <div
      className="cmdk-overlay"
      onMouseDown={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div className="cmdk" role="dialog" aria-modal="true" aria-label={t('palette.aria')}>
        <div className="cmdk-input-row">
          <input
            ref={input}
            className="cmdk-input"
            value={query}
            placeholder={t('palette.inputPlaceholder')}
            aria-label={t('palette.aria')}
            data-testid="palette-input"
            onChange={(event) => {
              setQuery(event.target.value);
              setSelected(0);
            }}
            onKeyDown={onKeyDown}
          />
          <kbd className="cmdk-key">esc</kbd>
        </div>
        <div className="cmdk-list" ref={list} role="listbox" aria-label={t('palette.aria')}>
          {groups.length === 0 && <p className="cmdk-empty">{t('palette.noMatches')}</p>}
          {groups.map((group) => (
            <div key={group.section} className="cmdk-section" role="group" aria-label={t(group.section)}>
              <p className="cmdk-heading eyebrow">{t(group.section)}</p>
              {group.items.map((item) => {
                const row = position++;
                return (
                  <div
                    key={item.id}
                    role="option"
                    aria-selected={row === selection}
                    data-row={row}
                    className={row === selection ? 'cmdk-row is-selected' : 'cmdk-row'}
                    onMouseMove={() => row !== selection && setSelected(row)}
                    onClick={() => choose(item)}
                  >
                    <PaletteIcon name={item.icon} />
                    <span className="cmdk-label">{item.label}</span>
                    {item.hint && <span className="cmdk-hint">{item.hint}</span>}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
        <div className="cmdk-footer">
          <span>
            <kbd>↑</kbd>
            <kbd>↓</kbd> {t('palette.navigate')}
          </span>
          <span>
            <kbd>↵</kbd> {t('palette.open')}
          </span>
          <span>
            <kbd>esc</kbd> {t('palette.close')}
          </span>
        </div>
      </div>
    </div>
  );
}
