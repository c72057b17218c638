import { PagePlaceholder } from './PagePlaceholder';

export default function ClassesPage() {
  return <PagePlaceholder title="nav.classes" />;
}
