import { useEffect, useState, type ReactNode, type Ref } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { LineDrawing } from '../shell/icons/Icon';
import { prefersReducedMotion } from '../theme/motion';
import './group.css';

// How long a collapsing group keeps its body for the closing animation.
export const GROUP_COLLAPSE_MS = 280;

export function ExpandAllToggle({ expanded, onToggle }: { expanded: boolean; onToggle(): void }) {
  const { t } = useI18n();
  return (
    <button type="button" className={expanded ? 'expand-all is-expanded' : 'expand-all'} onClick={onToggle}>
      <span className="expand-all-caret" aria-hidden="true">
        ▾
      </span>
      {expanded ? t('common.collapseAll') : t('common.expandAll')}
    </button>
  );
}

function FolderGlyph({ open }: { open: boolean }) {
  return (
    <LineDrawing size={15} canvas={16} strokeWidth={1.4} className="group-folder">
      {open ? (
        <>
          <path d="M2 12.8V3.6h4l1.4 1.6H12v1.6" />
          <path d="M2 12.8l2-5.6h10.2l-2 5.6z" />
        </>
      ) : (
        <path d="M2 12.8V3.6h4l1.4 1.6h6.6v7.6z" />
      )}
    </LineDrawing>
  );
}

type BodyState = 'closed' | 'opening' | 'open' | 'closing';

export interface CollapsibleGroupProps {
  title: ReactNode;
  meta?: ReactNode;
  // Shown beside the head while the pointer is over it or a popup of the
  // actions is open.
  actions?: ReactNode;
  collapsed: boolean;
  onToggle(): void;
  children: ReactNode;
  rootRef?: Ref<HTMLElement>;
}

// A panel whose head bar folds its body away. The body mounts at once and
// grows from the next frame; a collapsing body shrinks, then unmounts.
export function CollapsibleGroup({ title, meta, actions, collapsed, onToggle, children, rootRef }: CollapsibleGroupProps) {
  const [body, setBody] = useState<BodyState>(collapsed ? 'closed' : 'open');
  if (!collapsed && (body === 'closed' || body === 'closing')) setBody('opening');
  if (collapsed && (body === 'open' || body === 'opening')) setBody('closing');

  useEffect(() => {
    if (body === 'opening') {
      const frame = requestAnimationFrame(() => setBody('open'));
      return () => cancelAnimationFrame(frame);
    }
    if (body === 'closing') {
      const timer = setTimeout(() => setBody('closed'), prefersReducedMotion() ? 0 : GROUP_COLLAPSE_MS);
      return () => clearTimeout(timer);
    }
  }, [body]);

  return (
    <section ref={rootRef} className={collapsed ? 'collapsible-group panel is-collapsed' : 'collapsible-group panel'}>
      <div className="collapsible-head">
        <button type="button" className="collapsible-bar" aria-expanded={!collapsed} onClick={onToggle}>
          <FolderGlyph open={!collapsed} />
          <span className="collapsible-title">{title}</span>
          {meta !== undefined && <span className="collapsible-meta">{meta}</span>}
        </button>
        {actions && <div className="collapsible-actions">{actions}</div>}
      </div>
      {body !== 'closed' && (
        <div className={body === 'open' ? 'collapsible-body is-open' : 'collapsible-body'}>
          <div className="collapsible-inner">{children}</div>
        </div>
      )}
    </section>
  );
}
