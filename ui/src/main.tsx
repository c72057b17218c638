import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './theme';

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <main className="eyebrow">Quorvel</main>
    </StrictMode>,
  );
}
