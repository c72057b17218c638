import { PagePlaceholder } from './PagePlaceholder';

export default function OverviewPage() {
  return <PagePlaceholder title="nav.overview" />;
}
