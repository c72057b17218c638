import { PagePlaceholder } from './PagePlaceholder';

export default function SubjectsPage() {
  return <PagePlaceholder title="nav.subjects" />;
}
