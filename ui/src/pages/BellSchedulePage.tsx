import { PagePlaceholder } from './PagePlaceholder';

export default function BellSchedulePage() {
  return <PagePlaceholder title="nav.bellSchedule" />;
}
