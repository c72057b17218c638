import { act, render, screen } from '@testing-library/react';
import { useEffect, type ReactNode } from 'react';
import { MemoryRouter, useLocation, useNavigate } from 'react-router';
import { AppProviders } from '../AppProviders';
import { I18nProvider } from '../i18n/I18nProvider';
import { setModuleLanguage } from '../i18n/translate';

let navigateTo: (path: string) => void = () => {};

// Shows the router's current address, so that tests can read where a
// navigation led, and lets them navigate.
function Address() {
  const location = useLocation();
  const navigate = useNavigate();
  useEffect(() => {
    navigateTo = (path) => navigate(path);
  }, [navigate]);
  return <div data-testid="address">{location.pathname + location.search}</div>;
}

// The interface's providers around `ui`, in English, at the given address.
export function renderWithProviders(ui: ReactNode, { route = '/overview' } = {}) {
  setModuleLanguage('en');
  return render(
    <MemoryRouter initialEntries={[route]}>
      <AppProviders>
        {ui}
        <Address />
      </AppProviders>
    </MemoryRouter>,
  );
}

export const address = () => screen.getByTestId('address').textContent;

export const goTo = (path: string) => act(() => navigateTo(path));

// Renders `ui` with the texts in English and no other provider: enough for
// the widgets, which take only their texts from the providers.
export function renderInEnglish(ui: ReactNode) {
  setModuleLanguage('en');
  return render(ui, { wrapper: I18nProvider });
}
