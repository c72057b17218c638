import { useEffect, useMemo, useRef, useState, type CSSProperties, type MouseEvent } from 'react';
import { commandClient } from '../commands/commandClient';
import type { RosterPin, SchoolDetail, TimeSlotDto, Uuid } from '../commands/records';
import { useConfirm } from '../confirm/ConfirmProvider';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school';
import { Icon } from '../shell/icons/Icon';
import { useToast } from '../toast/ToastProvider';
import { CardText, ContextMenu, NoSchoolState, Page, PinBadge, SearchSelect, type ContextMenuState } from '../widgets';
import {
  blockedSlotsOf,
  chipsBySlot,
  pinChoices,
  pinKey,
  pinsOfGroup,
  pinsWeek,
  slotKey,
  unpinLabel,
  unpinRun,
  type PinChip,
} from './pins/pinsModel';
import './pins/pins.css';

export default function PinsPage() {
  const { t } = useI18n();
  const { current } = useSchool();
  return (
    <Page title={t('nav.pins')} description={t('pins.desc')}>
      {current ? <PinnedWeek school={current} /> : <NoSchoolState />}
    </Page>
  );
}

// Focus in a field that takes the arrow keys itself.
function typingTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target.isContentEditable || target.tagName === 'INPUT' || target.tagName === 'TEXTAREA';
}

function PinnedWeek({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const { mutateSchool } = useSchool();
  const toast = useToast();
  const confirm = useConfirm();
  const [chosenGroup, setChosenGroup] = useState<Uuid | null>(null);
  const [menu, setMenu] = useState<ContextMenuState | null>(null);

  const week = useMemo(() => pinsWeek(school), [school]);
  const groupId =
    week.groupOptions.find((option) => option.id === chosenGroup)?.id ?? week.groupOptions[0]?.id ?? null;
  const groupName = week.groupOptions.find((option) => option.id === groupId)?.label ?? '';
  const groupPins = useMemo(() => (groupId ? pinsOfGroup(school, groupId) : []), [school, groupId]);
  const chips = useMemo(
    () => (groupId ? chipsBySlot(school, week, groupId) : new Map<string, PinChip[]>()),
    [school, week, groupId],
  );
  const blocked = useMemo(() => (groupId ? blockedSlotsOf(school, groupId) : new Set<Uuid>()), [school, groupId]);

  // ArrowLeft and ArrowRight step through the class groups, wrapping around.
  const keyState = useRef({ menuOpen: false, options: week.groupOptions, groupId });
  keyState.current = { menuOpen: menu !== null, options: week.groupOptions, groupId };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
      if (event.metaKey || event.ctrlKey || event.altKey) return;
      const { menuOpen, options, groupId: selected } = keyState.current;
      if (menuOpen || options.length < 2 || typingTarget(event.target)) return;
      event.preventDefault();
      const at = options.findIndex((option) => option.id === selected);
      const step = event.key === 'ArrowRight' ? 1 : -1;
      setChosenGroup(options[(at + step + options.length) % options.length]!.id);
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);

  const pin = async (pins: RosterPin[], name: string) => {
    if (await mutateSchool(() => commandClient.pinRosterSlots(school.id, pins)))
      toast.success(t('pins.pinnedToast', { label: name }));
  };
  const unpin = (pins: RosterPin[]) => mutateSchool(() => commandClient.unpinRosterSlots(school.id, pins));

  const openPinMenu = (event: MouseEvent, slot: TimeSlotDto) => {
    event.preventDefault();
    if (!groupId) return;
    const items = pinChoices(school, week, groupId, slot).map((choice) => ({
      key: choice.key,
      label: t(choice.label.key, choice.label.params),
      onSelect: () => void pin(choice.pins, choice.name),
    }));
    if (items.length > 0) setMenu({ x: event.clientX, y: event.clientY, items });
  };

  const openUnpinMenu = (event: MouseEvent, chip: PinChip) => {
    event.preventDefault();
    event.stopPropagation();
    const run = unpinRun(week, chip.pin);
    const label = unpinLabel(chip.pin, run.length);
    setMenu({
      x: event.clientX,
      y: event.clientY,
      items: [{ key: 'unpin', label: t(label.key, label.params), onSelect: () => void unpin(run) }],
    });
  };

  const clearGroup = async () => {
    const agreed = await confirm({
      title: t('pins.clearGroupTitle'),
      body: t('pins.clearGroupBody', { count: groupPins.length, group: groupName }),
      confirmLabel: t('pins.clearGroup'),
      danger: true,
    });
    if (agreed) await unpin(groupPins);
  };

  return (
    <section className="panel pins-panel">
      <header className="panel-head">
        <h2 className="panel-title">{t('pins.gridTitle')}</h2>
        <div className="pins-toolbar">
          <SearchSelect
            options={week.groupOptions}
            value={groupId}
            onChange={setChosenGroup}
            ariaLabel={t('pins.chooseGroup')}
            sorted={false}
            className="pins-group-select"
          />
          {groupPins.length > 0 && (
            <button type="button" className="pins-group-chip" title={t('pins.clearGroup')} onClick={clearGroup}>
              <Icon name="pin" size={12} />
              {t('pins.groupChip', { count: groupPins.length })}
            </button>
          )}
        </div>
      </header>
      <p className="pins-hint">{t('pins.hint')}</p>
      {week.rows.length === 0 || !groupId ? (
        <p className="pins-empty">{t('pins.empty')}</p>
      ) : (
        <div className="pins-grid-scroll">
          <table className="pins-grid">
            <thead>
              <tr>
                <th scope="col">{t('common.time')}</th>
                {week.days.map((day) => (
                  <th key={day} scope="col">
                    {t(`day.${day}`)}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {week.rows.map((row) => (
                <tr key={row.key}>
                  <th scope="row" className="pins-time mono">{`${row.start}–${row.end}`}</th>
                  {week.days.map((day) => {
                    const slot = week.slotAt.get(slotKey(day, row.start));
                    if (!slot) return <td key={day} className="pins-cell is-void" />;
                    if (slot.kind !== 'Class')
                      return (
                        <td key={day} className="pins-cell is-break">
                          {t('bell.break')}
                        </td>
                      );
                    if (blocked.has(slot.id))
                      return (
                        <td key={day} className="pins-cell is-blocked">
                          {t('pins.blockedSlot')}
                        </td>
                      );
                    return (
                      <td
                        key={day}
                        className="pins-cell is-pinnable"
                        data-slot={slot.id}
                        onClick={(event) => openPinMenu(event, slot)}
                        onContextMenu={(event) => openPinMenu(event, slot)}
                      >
                        {(chips.get(slotKey(day, row.start)) ?? []).map((chip) => (
                          <PinnedChip key={pinKey(chip.pin)} chip={chip} onOpen={openUnpinMenu} />
                        ))}
                      </td>
                    );
                  })}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      <ContextMenu menu={menu} onClose={() => setMenu(null)} />
    </section>
  );
}

function PinnedChip({ chip, onOpen }: { chip: PinChip; onOpen(event: MouseEvent, chip: PinChip): void }) {
  const { t } = useI18n();
  const classes = ['roster-card', 'assignment-card', chip.elective && 'assignment-card-elective']
    .filter(Boolean)
    .join(' ');
  return (
    <button
      type="button"
      className={classes}
      style={{ '--card-color': chip.color ?? 'var(--color-warn)' } as CSSProperties}
      title={t('pins.chipTooltip')}
      onClick={(event) => onOpen(event, chip)}
      onContextMenu={(event) => onOpen(event, chip)}
    >
      <span className="card-line card-subject">
        {chip.elective && <Icon name="layers" size={11} />}
        <CardText>{chip.label}</CardText>
        <PinBadge />
      </span>
    </button>
  );
}
