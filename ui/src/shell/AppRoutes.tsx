import { Navigate, Route, Routes } from 'react-router';
import { AppShell } from './AppShell';
import { navigation } from './navigation';
import { lazyPages } from './pagePreloaders';

export function AppRoutes() {
  return (
    <Routes>
      <Route path="/" element={<AppShell />}>
        <Route index element={<Navigate to="/overview" replace />} />
        {navigation.map(({ path }) => {
          const Page = lazyPages[path]!;
          return <Route key={path} path={path.slice(1)} element={<Page />} />;
        })}
        <Route path="electives" element={<Navigate to="/assignments" replace />} />
      </Route>
    </Routes>
  );
}
