import { commandClient } from '../../../commands/commandClient';
import type { SchoolDetail } from '../../../commands/records';
import { useI18n } from '../../../i18n/I18nProvider';
import type { TooltipBind } from '../../../widgets/CursorTooltip';
import { Stepper } from '../../../widgets/Stepper';
import { useSchoolCommand } from '../../common/useSchoolCommand';
import { cellInConflict, onCallOf, openSlots, turnColor, turnCover, turnInConflict } from './turnRules';

// Each turn's on-call cover, and each teacher's on-call duties per turn.
export function OnCallMatrix({ school, tooltipBind }: { school: SchoolDetail; tooltipBind: TooltipBind }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const turns = school.turns;
  const covers = turns.map((turn) => turnCover(school, turn.id));
  const totalOnCall = school.teachers.reduce(
    (sum, teacher) => sum + Object.values(teacher.onCallByTurn).reduce((own, count) => own + count, 0),
    0,
  );

  return (
    <>
      <div className="turn-cards">
        {turns.map((turn, index) => {
          const cover = covers[index]!;
          return (
            <div
              key={turn.id}
              className={cover.short ? 'turn-card is-short' : 'turn-card'}
              style={{ borderColor: turnColor(index) }}
            >
              <div className="turn-card-name">{turn.name}</div>
              <div className="turn-card-figures mono">
                <span {...tooltipBind(t('oncall.assignedTooltip', { count: cover.assigned }))}>{cover.assigned}</span>
                {' / '}
                <span {...tooltipBind(t('oncall.requiredTooltip', { count: cover.required }))}>{cover.required}</span>
              </div>
              <div className="faint turn-card-caption">{t('oncall.assignedVsRequired')}</div>
            </div>
          );
        })}
      </div>
      {school.teachers.length === 0 ? (
        <p className="faint">{t('oncall.noTeachersHint')}</p>
      ) : (
        <table className="on-call-matrix">
          <thead>
            <tr>
              <th>{t('oncall.teacherColumn')}</th>
              {turns.map((turn, index) => {
                const conflict = turnInConflict(school, turn.id);
                return (
                  <th
                    key={turn.id}
                    className={conflict ? 'is-conflict' : undefined}
                    {...(conflict ? tooltipBind(t('oncall.blockedTurnTooltip')) : {})}
                  >
                    <span className="turn-swatch" style={{ background: turnColor(index) }} aria-hidden="true" />
                    {turn.name}
                  </th>
                );
              })}
              <th>{t('oncall.totalColumn')}</th>
            </tr>
          </thead>
          <tbody>
            {school.teachers.map((teacher) => (
              <tr key={teacher.id}>
                <th>{teacher.fullName}</th>
                {turns.map((turn) => {
                  const count = onCallOf(teacher, turn.id);
                  const conflict = cellInConflict(school, teacher, turn.id);
                  return (
                    <td
                      key={turn.id}
                      className={conflict ? 'is-conflict' : undefined}
                      {...(conflict
                        ? tooltipBind(t('oncall.blockedCellTooltip', { count, open: openSlots(school, teacher.id, turn.id) }))
                        : {})}
                    >
                      <Stepper
                        value={count}
                        min={0}
                        ariaLabel={t('oncall.teacherTurnAria', { teacher: teacher.fullName, turn: turn.name })}
                        onChange={(next) =>
                          void run((schoolId) => commandClient.setTeacherTurnOnCall(schoolId, teacher.id, turn.id, next))
                        }
                      />
                    </td>
                  );
                })}
                <td className="mono">{Object.values(teacher.onCallByTurn).reduce((sum, count) => sum + count, 0)}</td>
              </tr>
            ))}
          </tbody>
          <tfoot>
            <tr>
              <th>{t('oncall.totalColumn')}</th>
              {covers.map((cover, index) => (
                <td key={turns[index]!.id} className="mono">
                  {cover.assigned}
                </td>
              ))}
              <td className="mono">{totalOnCall}</td>
            </tr>
          </tfoot>
        </table>
      )}
    </>
  );
}
