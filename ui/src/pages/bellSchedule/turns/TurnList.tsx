import { useState, type FormEvent } from 'react';
import { commandClient } from '../../../commands/commandClient';
import type { SchoolDetail, TurnDto } from '../../../commands/records';
import { useConfirm } from '../../../confirm/ConfirmProvider';
import { useI18n } from '../../../i18n/I18nProvider';
import { useToast } from '../../../toast/ToastProvider';
import { EditableText } from '../../../widgets/EditableText';
import { savedOrFail, useSchoolCommand } from '../../common/useSchoolCommand';
import { movedTurnIds, turnColor, turnRemovalDuties } from './turnRules';
import { RemoveButton } from '../../common/RemoveButton';

// The turns in the school's order: renamed in place, moved up and down,
// removed; and the form that adds one.
export function TurnList({ school }: { school: SchoolDetail }) {
  const { t } = useI18n();
  const run = useSchoolCommand();
  const confirm = useConfirm();
  const toast = useToast();
  const [name, setName] = useState('');
  const turns = school.turns;

  const move = (index: number, delta: -1 | 1) => {
    const orderedIds = movedTurnIds(turns, index, delta);
    if (orderedIds) void run((schoolId) => commandClient.reorderTurns(schoolId, orderedIds));
  };

  const remove = async (turn: TurnDto) => {
    const { teachers, duties } = turnRemovalDuties(school, turn.id);
    const accepted = await confirm({
      title: t('oncall.removeTurnTitle'),
      body: t('oncall.removeTurnConfirm', { name: turn.name }),
      details: [
        t('oncall.removeTurnDetail'),
        ...(teachers > 0 ? [t('oncall.removeTurnOnCallDetail', { teachers, duties })] : []),
      ],
      danger: true,
      confirmLabel: t('common.delete'),
    });
    if (!accepted) return;
    if (await run((schoolId) => commandClient.removeTurn(schoolId, turn.id))) toast.success(t('oncall.turnRemovedToast'));
  };

  const add = async (event: FormEvent) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (trimmed === '') return;
    if (await run((schoolId) => commandClient.addTurn(schoolId, trimmed))) setName('');
  };

  return (
    <section className="turns-section">
      <h3 className="turns-section-title">
        {t('oncall.turnsSectionTitle')} <span className="faint">{turns.length}</span>
      </h3>
      {turns.length === 0 ? (
        <p className="faint">{t('oncall.noTurnsHint')}</p>
      ) : (
        <ol className="turn-list">
          {turns.map((turn, index) => (
            <li key={turn.id} className="turn-row">
              <span className="turn-swatch" style={{ background: turnColor(index) }} aria-hidden="true" />
              <EditableText
                value={turn.name}
                onSave={(newName) =>
                  savedOrFail(
                    run((schoolId) => commandClient.renameTurn(schoolId, turn.id, newName)),
                    'rename turn failed',
                  )
                }
              />
              <span className="turn-row-actions">
                <button
                  type="button"
                  className="icon size-sm"
                  aria-label={t('oncall.moveUp')}
                  title={t('oncall.moveUp')}
                  disabled={index === 0}
                  onClick={() => move(index, -1)}
                >
                  ↑
                </button>
                <button
                  type="button"
                  className="icon size-sm"
                  aria-label={t('oncall.moveDown')}
                  title={t('oncall.moveDown')}
                  disabled={index === turns.length - 1}
                  onClick={() => move(index, 1)}
                >
                  ↓
                </button>
                <RemoveButton small label={t('oncall.removeTurnAria', { name: turn.name })} onClick={() => void remove(turn)} />
              </span>
            </li>
          ))}
        </ol>
      )}
      <form className="turn-add" onSubmit={(event) => void add(event)}>
        <input value={name} placeholder={t('oncall.addTurnPlaceholder')} onChange={(event) => setName(event.target.value)} />
        <button type="submit" disabled={name.trim() === ''}>
          {t('oncall.addTurn')}
        </button>
      </form>
    </section>
  );
}
