import { useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { RosteringObjectives, Uuid } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { Page } from '../../widgets/Page';
import { Stepper } from '../../widgets/Stepper';
import { Switch } from '../../widgets/Switch';
import { NoSchoolPage } from '../common/NoSchoolPage';
import { useSchoolCommand } from '../common/useSchoolCommand';
import { ChoiceCard } from './ChoiceCard';
import { ObjectiveRow } from './ObjectiveRow';
import {
  BALANCE_MAX,
  BALANCE_WEIGHTS,
  GOALS,
  MAX_WEEKLY_MIN,
  MIN_DAILY_RANGE,
  activeGoals,
  balanceLevelKey,
} from './tuningRules';
import './tuning.css';

// The page edits its own copy of the objectives, taken from the school when
// the page is shown or another school is selected. Every change sends the
// whole record; a refusal leaves the copy showing the choice.
export default function TuningPage() {
  const { t } = useI18n();
  const { current: school } = useSchool();
  const run = useSchoolCommand();
  const [copy, setCopy] = useState<{ schoolId: Uuid; objectives: RosteringObjectives } | null>(null);
  if (school && copy?.schoolId !== school.id) setCopy({ schoolId: school.id, objectives: school.rosteringObjectives });

  const title = t('nav.tuning');
  const description = t('tuning.desc');
  if (!school || !copy) return <NoSchoolPage title={title} description={description} />;

  const objectives = copy.objectives;
  const change = (next: RosteringObjectives) => {
    setCopy({ schoolId: copy.schoolId, objectives: next });
    void run((schoolId) => commandClient.setRosteringObjectives(schoolId, next));
  };
  const { minDailyTeachingSlots: minDaily, maxWeeklyInSchoolSlots: maxWeekly, solverBalance } = objectives;

  return (
    <Page title={title} description={description}>
      <ChoiceCard active={activeGoals(objectives)} total={GOALS.length} />
      <section className="panel objectives">
        {GOALS.map((goal) => (
          <ObjectiveRow
            key={goal.key}
            title={goal.title}
            rule={goal.rule}
            enabled={objectives[goal.key].enabled}
            onEnabled={(enabled) => change({ ...objectives, [goal.key]: { enabled } })}
          />
        ))}
        <ObjectiveRow
          title="tuning.minDailyTitle"
          rule="tuning.minDailyRule"
          enabled={minDaily.enabled}
          onEnabled={(enabled) => change({ ...objectives, minDailyTeachingSlots: { ...minDaily, enabled } })}
        >
          <Stepper
            value={minDaily.minimum}
            min={MIN_DAILY_RANGE.min}
            max={MIN_DAILY_RANGE.max}
            ariaLabel={t('tuning.minDailyValueLabel')}
            onChange={(minimum) => change({ ...objectives, minDailyTeachingSlots: { ...minDaily, minimum } })}
          />
        </ObjectiveRow>
        <ObjectiveRow
          title="tuning.maxWeeklyTitle"
          rule="tuning.maxWeeklyRule"
          enabled={maxWeekly.enabled}
          onEnabled={(enabled) => change({ ...objectives, maxWeeklyInSchoolSlots: { ...maxWeekly, enabled } })}
        >
          <Stepper
            value={maxWeekly.maximum}
            min={MAX_WEEKLY_MIN}
            ariaLabel={t('tuning.maxWeeklyValueLabel')}
            onChange={(maximum) => change({ ...objectives, maxWeeklyInSchoolSlots: { ...maxWeekly, maximum } })}
          />
          <label className="switch-field">
            <Switch
              checked={maxWeekly.ignoreBreakGaps}
              ariaLabel={t('tuning.maxWeeklyIgnoreBreaksLabel')}
              onChange={(ignoreBreakGaps) =>
                change({ ...objectives, maxWeeklyInSchoolSlots: { ...maxWeekly, ignoreBreakGaps } })
              }
            />
            <span className="switch-field-hint">{t('tuning.maxWeeklyIgnoreBreaksLabel')}</span>
          </label>
        </ObjectiveRow>
      </section>
      <section className="panel balance">
        <div className="balance-head">
          <div className="eyebrow">{t('tuning.balanceHeading')}</div>
          <p className="muted">{t('tuning.balanceBody')}</p>
        </div>
        {BALANCE_WEIGHTS.map((weight) => {
          const level = solverBalance[weight.key];
          return (
            <div key={weight.key} className="balance-row">
              <div className="objective-text">
                <div className="objective-title">{t(weight.title)}</div>
                <p className="objective-rule">{t(weight.description)}</p>
              </div>
              <span className="balance-level">{t(balanceLevelKey(level))}</span>
              <Stepper
                value={level}
                min={0}
                max={BALANCE_MAX}
                ariaLabel={t(weight.title)}
                onChange={(next) => change({ ...objectives, solverBalance: { ...solverBalance, [weight.key]: next } })}
              />
            </div>
          );
        })}
      </section>
    </Page>
  );
}
