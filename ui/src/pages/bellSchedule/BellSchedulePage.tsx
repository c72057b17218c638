import { useEffect, useState } from 'react';
import { useSearchParams } from 'react-router';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { withoutFocus } from '../../school/useFocusTarget';
import { EmptyState, Page } from '../../widgets/Page';
import { AddSlotForm } from './AddSlotForm';
import { TurnsDialog, type TurnsSection } from './turns/TurnsDialog';
import { WeekGrid } from './WeekGrid';
import '../common/setupPages.css';
import './bellSchedule.css';
import { NoSchoolPage } from '../common/NoSchoolPage';

// The focus targets of links into the turns dialog.
const FOCUS_SECTIONS: Readonly<Record<string, TurnsSection>> = {
  'turns-assign': 'assign',
  'turns-matrix': 'matrix',
};

export default function BellSchedulePage() {
  const { t } = useI18n();
  const { current: school } = useSchool();
  const [searchParams, setSearchParams] = useSearchParams();
  const [turns, setTurns] = useState({ open: false, opening: 0, section: 'top' as TurnsSection });

  const openTurns = (section: TurnsSection) =>
    setTurns((previous) => ({ open: true, opening: previous.opening + 1, section }));

  const focus = searchParams.get('focus');
  useEffect(() => {
    const section = focus === null ? undefined : FOCUS_SECTIONS[focus];
    if (!section) return;
    openTurns(section);
    setSearchParams(withoutFocus, { replace: true });
  }, [focus, setSearchParams]);

  if (!school) return <NoSchoolPage title={t('nav.bellSchedule')} description={t('bell.desc')} />;

  const turnCount = school.turns.length;
  return (
    <Page
      title={t('nav.bellSchedule')}
      description={t('bell.desc')}
      actions={
        <button type="button" className="outline" onClick={() => openTurns('top')}>
          {turnCount === 0 ? t('oncall.manageTurns') : t('oncall.manageTurnsCount', { count: turnCount })}
        </button>
      }
    >
      <AddSlotForm total={school.bellSchedule.length} />
      {school.bellSchedule.length === 0 ? (
        <section className="panel">
          <EmptyState icon="bell" title={t('bell.emptyTitle')} hint={t('bell.emptyHint')} />
        </section>
      ) : (
        <WeekGrid school={school} />
      )}
      <TurnsDialog
        open={turns.open}
        opening={turns.opening}
        section={turns.section}
        school={school}
        onClose={() => setTurns((previous) => ({ ...previous, open: false }))}
      />
    </Page>
  );
}
