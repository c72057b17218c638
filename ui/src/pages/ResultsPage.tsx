import { PagePlaceholder } from './PagePlaceholder';

export default function ResultsPage() {
  return <PagePlaceholder title="nav.results" />;
}
