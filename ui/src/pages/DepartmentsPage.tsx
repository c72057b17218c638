import { PagePlaceholder } from './PagePlaceholder';

export default function DepartmentsPage() {
  return <PagePlaceholder title="nav.departments" />;
}
