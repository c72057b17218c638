import { PagePlaceholder } from './PagePlaceholder';

export default function AssignmentsPage() {
  return <PagePlaceholder title="nav.assignments" />;
}
