import { useI18n } from '../../i18n/I18nProvider';
import { classDayCount } from '../../school/lessonSpread';
import { useSchool } from '../../school/SchoolProvider';
import { useFocusTarget } from '../../school/useFocusTarget';
import { useCursorTooltip } from '../../widgets/CursorTooltip';
import { GroupListPage } from '../groupMembers/groupFrames';
import { byName } from '../groupMembers/members';
import { GroupPanel } from './GroupPanel';
import { NewGroupForm } from './NewGroupForm';
import '../common/setupPages.css';
import '../groupMembers/groups.css';
import { NoSchoolPage } from '../common/NoSchoolPage';

export default function SimultaneousPage() {
  const { t } = useI18n();
  const { current: school } = useSchool();
  const { focusId, focusRef } = useFocusTarget();
  const { bind, tooltip } = useCursorTooltip();
  const title = t('nav.simultaneous');
  const description = t('simultaneous.desc');
  if (!school) return <NoSchoolPage title={title} description={description} />;
  const classDays = classDayCount(school.bellSchedule);
  return (
    <GroupListPage
      title={title}
      description={description}
      empty={{ icon: 'layers', title: t('simultaneous.emptyTitle'), hint: t('simultaneous.emptyHint') }}
      newLabel={t('simultaneous.newGroup')}
      count={school.simultaneousGroups.length}
      form={(close) => <NewGroupForm school={school} onClose={close} />}
    >
      {byName(school.simultaneousGroups).map((group) => (
        <GroupPanel
          key={group.id}
          group={group}
          school={school}
          classDays={classDays}
          tooltipBind={bind}
          rootRef={group.id === focusId ? focusRef : undefined}
        />
      ))}
      {tooltip}
    </GroupListPage>
  );
}
