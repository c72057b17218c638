import { PagePlaceholder } from './PagePlaceholder';

export default function PinsPage() {
  return <PagePlaceholder title="nav.pins" />;
}
