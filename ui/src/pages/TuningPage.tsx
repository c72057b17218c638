import { PagePlaceholder } from './PagePlaceholder';

export default function TuningPage() {
  return <PagePlaceholder title="nav.tuning" />;
}
