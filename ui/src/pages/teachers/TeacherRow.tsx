import { memo } from 'react';
import type { TurnDto, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { EditableText, Stepper, type SelectOption, type TooltipBind } from '../../widgets';
import { DepartmentSelect } from '../common/listParts';
import { RemoveButton } from '../common/RemoveButton';
import { LoadCell, type DailyMinimum } from './LoadCell';
import type { TeacherRowModel } from './teacherRowModel';

// What the rows do; the page hands the same object to every row for as long
// as the current school stays the same, so rows are drawn again only when
// their own model changes.
export interface TeacherRowActions {
  rename(teacherId: Uuid, newName: string): Promise<void>;
  setIdCard(teacherId: Uuid, idCard: string): Promise<void>;
  setDepartment(teacherId: Uuid, departmentId: Uuid | null): void;
  setOnCall(teacherId: Uuid, turnId: Uuid, count: number): void;
  remove(teacherId: Uuid): void;
  openWorkload(teacherId: Uuid): void;
  openAvoidances(teacherId: Uuid): void;
}

function OnCallCell({
  model,
  turns,
  onChange,
}: {
  model: TeacherRowModel;
  turns: readonly TurnDto[];
  onChange(turnId: Uuid, count: number): void;
}) {
  const { t } = useI18n();
  if (turns.length === 0) return <span className="faint on-call-none">{t('teachers.onCallNoTurns')}</span>;
  return (
    <div className="on-call-lines">
      {turns.map((turn) => (
        <div key={turn.id} className="on-call-line">
          <span className="on-call-turn" title={turn.name}>
            {turn.name}
          </span>
          <Stepper
            value={model.onCallByTurn[turn.id] ?? 0}
            min={0}
            ariaLabel={t('teachers.onCallTurnAria', { teacher: model.fullName, turn: turn.name })}
            onChange={(count) => onChange(turn.id, count)}
          />
        </div>
      ))}
    </div>
  );
}

function AvoidanceSummary({ model, onOpen }: { model: TeacherRowModel; onOpen(): void }) {
  const { t } = useI18n();
  const { soft, strong, blocked } = model.avoidances;
  const count = soft + strong + blocked;
  return (
    <button type="button" className="avoid-summary link" onClick={onOpen}>
      {blocked > 0 && <span className="avoid-dot is-blocked" aria-hidden="true" />}
      {strong > 0 && <span className="avoid-dot is-strong" aria-hidden="true" />}
      {soft > 0 && <span className="avoid-dot is-soft" aria-hidden="true" />}
      {count === 0 ? t('common.set') : count === 1 ? t('common.slotCountOne') : t('common.slotCountMany', { count })}
    </button>
  );
}

export const TeacherRow = memo(function TeacherRow({
  model,
  departmentOptions,
  turns,
  dailyMinimum,
  bind,
  actions,
  focusRef,
}: {
  model: TeacherRowModel;
  departmentOptions: SelectOption[];
  turns: readonly TurnDto[];
  dailyMinimum: DailyMinimum;
  bind: TooltipBind;
  actions: TeacherRowActions;
  focusRef?: (element: HTMLElement | null) => void;
}) {
  const { t } = useI18n();
  const id = model.id;
  return (
    <tr ref={focusRef} data-teacher-id={id}>
      <td>
        <EditableText value={model.fullName} onSave={(newName) => actions.rename(id, newName)} />
      </td>
      <td>
        <LoadCell model={model} bind={bind} dailyMinimum={dailyMinimum} onOpen={() => actions.openWorkload(id)} />
      </td>
      <td>
        <OnCallCell model={model} turns={turns} onChange={(turnId, count) => actions.setOnCall(id, turnId, count)} />
      </td>
      <td>
        <EditableText value={model.idCard} className="mono" onSave={(idCard) => actions.setIdCard(id, idCard)} />
      </td>
      <td>
        <DepartmentSelect
          options={departmentOptions}
          value={model.departmentId}
          onChange={(departmentId) => actions.setDepartment(id, departmentId)}
        />
      </td>
      <td>
        <AvoidanceSummary model={model} onOpen={() => actions.openAvoidances(id)} />
      </td>
      <td className="setup-action-cell">
        <RemoveButton label={t('common.removeAria', { name: model.fullName })} onClick={() => actions.remove(id)} />
      </td>
    </tr>
  );
});
