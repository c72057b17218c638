import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { SchoolDetail, TeacherDto, TimeSlotDto, Uuid } from '../../commands/records';
import type { TextKey } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import { WEEKDAYS } from '../../school/domain';
import { EmptyState } from '../../widgets';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { DetailHead } from './DetailHead';
import {
  avoidanceGrid,
  columnSlots,
  commonLevel,
  nextLevel,
  rectangleSlots,
  rowSlots,
  teacherLevels,
  type GridRow,
  type Level,
} from './avoidanceGrid';

interface LevelLook {
  text: TextKey | null;
  tip: TextKey;
  className: string;
}

const levelLooks: Record<'Soft' | 'Strong' | 'Blocked' | 'free', LevelLook> = {
  Soft: { text: 'avoid.cellSoft', tip: 'avoid.tooltipSoft', className: 'is-soft' },
  Strong: { text: 'avoid.cellStrong', tip: 'avoid.tooltipStrong', className: 'is-strong' },
  Blocked: { text: 'avoid.cellBlocked', tip: 'avoid.tooltipBlocked', className: 'is-blocked' },
  free: { text: null, tip: 'avoid.tooltipFree', className: 'is-free' },
};

type PressKind = 'cell' | 'day' | 'row';

// A pointer held down on the grid: what it started on, the level it sets,
// the slots it has touched and, for day and row buttons, the days or rows
// it has crossed.
interface Press {
  kind: PressKind;
  target: Level;
  slots: Uuid[];
  crossed: number[];
  painting: boolean;
}

// Slots drawn with the level they are about to get, until their command
// has answered; a newer paint has a higher serial.
interface Paint {
  serial: number;
  slots: ReadonlySet<Uuid>;
  level: Level;
}

function AvoidanceGrid({ school, teacher }: { school: SchoolDetail; teacher: TeacherDto }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const grid = useMemo(() => avoidanceGrid(school.bellSchedule), [school.bellSchedule]);
  const levels = useMemo(() => teacherLevels(school, teacher.id), [school, teacher.id]);
  const anchor = useRef<{ row: number; column: number; target: Level } | null>(null);
  const press = useRef<Press | null>(null);
  const serial = useRef(0);
  const [paint, setPaint] = useState<Paint | null>(null);
  const levelOf = (slotId: Uuid): Level => levels.get(slotId) ?? null;

  const setMany = (slots: Uuid[], level: Level) =>
    run((schoolId) => commandClient.setTeacherSlotAvoidances(schoolId, teacher.id, slots, level));

  const step = (slot: TimeSlotDto, level: Level) =>
    void run((schoolId) =>
      level === null
        ? commandClient.clearTeacherSlotAvoidance(schoolId, teacher.id, slot.id)
        : commandClient.setTeacherSlotAvoidance(schoolId, teacher.id, slot.id, level),
    );

  const applyRectangle = (row: number, column: number) => {
    const from = anchor.current;
    if (from) void setMany(rectangleSlots(grid, from, { row, column }), from.target);
  };

  const drawPaint = (current: Press) => {
    if (!current.painting) {
      current.painting = true;
      serial.current += 1;
    }
    setPaint({ serial: serial.current, slots: new Set(current.slots), level: current.target });
  };

  // A release anywhere ends the press: a paint is sent as one command, a
  // press that never moved steps its cell or applies to its day or row.
  const latestRelease = useRef<() => void>(() => {});
  latestRelease.current = () => {
    const ended = press.current;
    press.current = null;
    if (!ended) return;
    if (ended.painting) {
      const mine = serial.current;
      void setMany(ended.slots, ended.target).finally(() =>
        setPaint((shown) => (shown !== null && shown.serial === mine ? null : shown)),
      );
    } else if (ended.kind === 'cell') {
      const slot = school.bellSchedule.find((candidate) => candidate.id === ended.slots[0]);
      if (slot) step(slot, ended.target);
    } else if (ended.slots.length > 0) {
      void setMany(ended.slots, ended.target);
    }
  };
  useEffect(() => {
    const release = () => latestRelease.current();
    const cancel = () => (press.current = null);
    window.addEventListener('pointerup', release);
    window.addEventListener('pointercancel', cancel);
    return () => {
      window.removeEventListener('pointerup', release);
      window.removeEventListener('pointercancel', cancel);
    };
  }, []);

  // Touch and pen capture the pointer on the pressed element; painting
  // needs the cells under it to see it enter.
  const releaseCapture = (event: PointerEvent<HTMLElement>) => {
    const element = event.currentTarget;
    if (element.hasPointerCapture?.(event.pointerId)) element.releasePointerCapture(event.pointerId);
  };

  const onCellDown = (event: PointerEvent<HTMLElement>, row: number, column: number, slot: TimeSlotDto) => {
    if (event.button !== 0) return;
    releaseCapture(event);
    if (event.shiftKey && anchor.current) {
      applyRectangle(row, column);
      return;
    }
    const target = nextLevel(levelOf(slot.id));
    anchor.current = { row, column, target };
    press.current = { kind: 'cell', target, slots: [slot.id], crossed: [], painting: false };
  };

  const onCellEnter = (slot: TimeSlotDto) => {
    const current = press.current;
    if (!current || current.kind !== 'cell' || current.slots.includes(slot.id)) return;
    current.slots.push(slot.id);
    drawPaint(current);
  };

  const onCellKey = (event: KeyboardEvent<HTMLElement>, row: number, column: number, slot: TimeSlotDto) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    if (event.shiftKey && anchor.current) {
      applyRectangle(row, column);
      return;
    }
    const target = nextLevel(levelOf(slot.id));
    anchor.current = { row, column, target };
    step(slot, target);
  };

  const lineSlots = (kind: 'day' | 'row', index: number) =>
    kind === 'day' ? columnSlots(grid, index) : rowSlots(grid, index);
  const lineTarget = (slots: Uuid[]) => nextLevel(commonLevel(slots, levels));

  const onLineDown = (event: PointerEvent<HTMLElement>, kind: 'day' | 'row', index: number) => {
    if (event.button !== 0) return;
    releaseCapture(event);
    const slots = lineSlots(kind, index);
    press.current = { kind, target: lineTarget(slots), slots, crossed: [index], painting: false };
  };

  const onLineEnter = (kind: 'day' | 'row', index: number) => {
    const current = press.current;
    if (!current || current.kind !== kind || current.crossed.includes(index)) return;
    current.crossed.push(index);
    current.slots.push(...lineSlots(kind, index).filter((id) => !current.slots.includes(id)));
    drawPaint(current);
  };

  const onLineKey = (event: KeyboardEvent<HTMLElement>, kind: 'day' | 'row', index: number) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    const slots = lineSlots(kind, index);
    if (slots.length > 0) void setMany(slots, lineTarget(slots));
  };

  const shownLevel = (slotId: Uuid): Level => (paint?.slots.has(slotId) ? paint.level : levelOf(slotId));

  const cell = (row: GridRow, rowIndex: number, column: number) => {
    const slot = row.cells[column];
    if (!slot) return <td key={column} className="avoid-cell is-empty" />;
    const look = levelLooks[shownLevel(slot.id) ?? 'free'];
    return (
      <td key={column}>
        <button
          type="button"
          className={`avoid-cell ${look.className}`}
          data-slot-id={slot.id}
          title={t(look.tip)}
          aria-label={`${t(`day.${WEEKDAYS[column]!}` as TextKey)} ${row.start}–${row.end}: ${t(look.tip)}`}
          onPointerDown={(event) => onCellDown(event, rowIndex, column, slot)}
          onPointerEnter={() => onCellEnter(slot)}
          onKeyDown={(event) => onCellKey(event, rowIndex, column, slot)}
        >
          {look.text ? t(look.text) : '—'}
        </button>
      </td>
    );
  };

  return (
    <div className="avoid-grid-frame">
      <table className="avoid-grid">
        <thead>
          <tr>
            <th>{t('common.time')}</th>
            {WEEKDAYS.map((day, column) => (
              <th key={day}>
                {columnSlots(grid, column).length > 0 ? (
                  <button
                    type="button"
                    className="avoid-line"
                    title={t('avoid.applyColTooltip')}
                    onPointerDown={(event) => onLineDown(event, 'day', column)}
                    onPointerEnter={() => onLineEnter('day', column)}
                    onKeyDown={(event) => onLineKey(event, 'day', column)}
                  >
                    {t(`day.${day}` as TextKey)}
                  </button>
                ) : (
                  t(`day.${day}` as TextKey)
                )}
              </th>
            ))}
            <th>{t('avoid.weekHeader')}</th>
          </tr>
        </thead>
        <tbody>
          {grid.map((row, rowIndex) => (
            <tr key={`${row.start}-${row.end}`}>
              <th scope="row" className="avoid-time mono">{`${row.start}–${row.end}`}</th>
              {WEEKDAYS.map((_, column) => cell(row, rowIndex, column))}
              <td>
                <button
                  type="button"
                  className="avoid-line avoid-row-button"
                  title={t('avoid.applyRowTooltip')}
                  aria-label={`${t('avoid.applyRowTooltip')}: ${row.start}–${row.end}`}
                  onPointerDown={(event) => onLineDown(event, 'row', rowIndex)}
                  onPointerEnter={() => onLineEnter('row', rowIndex)}
                  onKeyDown={(event) => onLineKey(event, 'row', rowIndex)}
                >
                  ↔
                </button>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="avoid-legend">
        <span>
          <span className="avoid-dot is-soft" aria-hidden="true" /> {t('avoid.legendSoft')}
        </span>
        <span>
          <span className="avoid-dot is-strong" aria-hidden="true" /> {t('avoid.legendStrong')}
        </span>
        <span>
          <span className="avoid-dot is-blocked" aria-hidden="true" /> {t('avoid.legendBlocked')}
        </span>
      </div>
    </div>
  );
}

// The slots a teacher avoids, painted on the week's grid.
export function AvoidanceDialog({
  school,
  teacher,
  onClose,
}: {
  school: SchoolDetail;
  teacher: TeacherDto;
  onClose(): void;
}) {
  const { t } = useI18n();
  return (
    <Modal open onClose={onClose} className="detail-dialog avoid-dialog">
      <DetailHead
        eyebrow={t('teachers.slotsToAvoid')}
        title={teacher.fullName}
        subtitle={t('teachers.cycleHint')}
        onClose={onClose}
      />
      <div className="detail-dialog-section">
        {school.bellSchedule.length === 0 ? (
          <EmptyState compact title={t('teachers.noSlots')} hint={t('common.defineBellFirst')} />
        ) : (
          <AvoidanceGrid school={school} teacher={teacher} />
        )}
      </div>
    </Modal>
  );
}
