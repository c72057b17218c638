import { useEffect, useState } from 'react';
import { useLocation, useNavigate } from 'react-router';
import { useI18n } from '../i18n/I18nProvider';
import { useSolve } from '../solve/SolveProvider';
import { formatDuration } from '../text/formatDuration';
import { SolveBell } from './solveBell/SolveBell';

// Stands in for the optimizer page while a solve runs and another page is shown.
export function SolveBeacon() {
  const { phase, startedAt } = useSolve();
  const { pathname } = useLocation();
  if (phase !== 'solving' || pathname.startsWith('/optimizer')) return null;
  return <Beacon startedAt={startedAt} />;
}

function Beacon({ startedAt }: { startedAt: number | null }) {
  const { t } = useI18n();
  const navigate = useNavigate();
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, []);
  const elapsed = startedAt === null ? 0 : (now - startedAt) / 1000;
  return (
    <button
      type="button"
      className="solve-beacon"
      title={t('optimizer.beaconTitle')}
      aria-label={t('optimizer.beaconTitle')}
      onClick={() => navigate('/optimizer')}
    >
      <SolveBell phase="solving" size={34} silent waves />
      <span className="solve-beacon-label">{t('optimizer.beaconLabel')}</span>
      <span className="solve-beacon-time mono">{formatDuration(elapsed)}</span>
    </button>
  );
}
