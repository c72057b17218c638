import { PagePlaceholder } from './PagePlaceholder';

export default function EventsPage() {
  return <PagePlaceholder title="nav.events" />;
}
