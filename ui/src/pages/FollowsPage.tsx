import { PagePlaceholder } from './PagePlaceholder';

export default function FollowsPage() {
  return <PagePlaceholder title="nav.follows" />;
}
