import { AppProviders } from './AppProviders';
import { AppRoutes } from './shell/AppRoutes';
import { SolveBeacon } from './shell/SolveBeacon';
import { Splash } from './shell/Splash';
import { UpdatePrompt } from './updater/UpdatePrompt';

// The splash covers the interface from its first paint.
export function App() {
  return (
    <AppProviders>
      <Splash />
      <UpdatePrompt />
      <SolveBeacon />
      <AppRoutes />
    </AppProviders>
  );
}
