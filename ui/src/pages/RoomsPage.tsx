import { PagePlaceholder } from './PagePlaceholder';

export default function RoomsPage() {
  return <PagePlaceholder title="nav.rooms" />;
}
