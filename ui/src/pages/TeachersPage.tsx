import { PagePlaceholder } from './PagePlaceholder';

export default function TeachersPage() {
  return <PagePlaceholder title="nav.teachers" />;
}
