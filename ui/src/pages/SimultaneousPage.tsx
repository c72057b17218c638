import { PagePlaceholder } from './PagePlaceholder';

export default function SimultaneousPage() {
  return <PagePlaceholder title="nav.simultaneous" />;
}
