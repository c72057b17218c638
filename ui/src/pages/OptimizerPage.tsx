import { useMemo } from 'react';
import type { RosterSolution, SchoolDetail } from '../commands/records';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { useSolve } from '../solve/SolveProvider';
import { NoSchoolState, Page } from '../widgets';
import { IssuesPanel, PreflightPanel } from './optimizer/PreflightPanel';
import { blockers as findBlockers, preflightSteps } from './optimizer/readiness';
import { SolverPanel } from './optimizer/SolverPanel';
import { SolveView } from './optimizer/SolveView';
import { usePreflight } from './optimizer/usePreflight';
import './optimizer/optimizer.css';

// Checks the school, runs the solver and follows the run. The run itself
// belongs to the solve provider: it goes on while other pages are shown.
export default function OptimizerPage() {
  const { t } = useI18n();
  const { current, roster } = useSchool();
  const { phase } = useSolve();
  return (
    <Page title={t('nav.optimizer')}>
      {!current ? (
        <NoSchoolState />
      ) : phase === 'idle' ? (
        <IdleView school={current} roster={roster} />
      ) : (
        <SolveView school={current} roster={roster} />
      )}
    </Page>
  );
}

function IdleView({ school, roster }: { school: SchoolDetail; roster: RosterSolution | null }) {
  const blockers = useMemo(() => findBlockers(school), [school]);
  const steps = useMemo(() => preflightSteps(school), [school]);
  const { checking, report } = usePreflight(school, blockers.length === 0);
  const issues = report?.errors ?? [];
  return (
    <>
      {(checking || (report && issues.length === 0)) && <PreflightPanel steps={steps} checking={checking} />}
      {!checking && issues.length > 0 && <IssuesPanel school={school} issues={issues} />}
      <SolverPanel
        school={school}
        roster={roster}
        blockers={blockers}
        checking={checking}
        hasIssues={issues.length > 0}
      />
    </>
  );
}
