import { PagePlaceholder } from './PagePlaceholder';

export default function ComplementariesPage() {
  return <PagePlaceholder title="nav.complementaries" />;
}
