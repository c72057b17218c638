import { PagePlaceholder } from './PagePlaceholder';

export default function OptimizerPage() {
  return <PagePlaceholder title="nav.optimizer" />;
}
