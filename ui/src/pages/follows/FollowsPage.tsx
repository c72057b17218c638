import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { useFocusTarget } from '../../school/useFocusTarget';
import { GroupListPage } from '../groupMembers/groupFrames';
import { byName } from '../groupMembers/members';
import { LinkPanel } from './LinkPanel';
import { NewLinkForm } from './NewLinkForm';
import '../common/setupPages.css';
import '../groupMembers/groups.css';
import { NoSchoolPage } from '../common/NoSchoolPage';

export default function FollowsPage() {
  const { t } = useI18n();
  const { current: school } = useSchool();
  const { focusId, focusRef } = useFocusTarget();
  const title = t('nav.follows');
  const description = t('follows.desc');
  if (!school) return <NoSchoolPage title={title} description={description} />;
  return (
    <GroupListPage
      title={title}
      description={description}
      empty={{ icon: 'arrowRight', title: t('follows.emptyTitle'), hint: t('follows.emptyHint') }}
      newLabel={t('follows.newGroup')}
      count={school.followsGroups.length}
      form={(close) => <NewLinkForm school={school} onClose={close} />}
    >
      {byName(school.followsGroups).map((link) => (
        <LinkPanel key={link.id} link={link} school={school} rootRef={link.id === focusId ? focusRef : undefined} />
      ))}
    </GroupListPage>
  );
}
