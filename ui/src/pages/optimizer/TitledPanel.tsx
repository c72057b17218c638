import type { ReactNode } from 'react';

// A panel of the run's view: its title in the head, then its content.
export function TitledPanel({ className, title, children }: { className: string; title: string; children: ReactNode }) {
  return (
    <section className={`panel ${className}`}>
      <header className="panel-head">
        <h2 className="panel-title">{title}</h2>
      </header>
      {children}
    </section>
  );
}
