import { NoSchoolState, Page } from '../../widgets/Page';

// A page's frame while no school is selected.
export function NoSchoolPage({ title, description }: { title: string; description: string }) {
  return (
    <Page title={title} description={description}>
      <NoSchoolState />
    </Page>
  );
}
