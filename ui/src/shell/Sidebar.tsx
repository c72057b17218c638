import { useEffect, useRef, type RefObject } from 'react';
import { NavLink, useLocation } from 'react-router';
import { useI18n } from '../i18n/I18nProvider';
import { useSchool } from '../school/SchoolProvider';
import { BrandMark } from './brand/BrandMark';
import { Icon } from './icons/Icon';
import { navigation, type NavEntry, type NavGroup } from './navigation';
import { preloadPage } from './pagePreloaders';

function SidebarLink({ entry }: { entry: NavEntry }) {
  const { t } = useI18n();
  const { current } = useSchool();
  const badge = current && entry.badge ? entry.badge(current) : null;
  return (
    <NavLink
      to={entry.path}
      className={({ isActive }) =>
        ['sidebar-link', isActive && 'is-active', entry.featured && 'is-featured']
          .filter(Boolean)
          .join(' ')
      }
      onMouseEnter={() => preloadPage(entry.path)}
      onFocus={() => preloadPage(entry.path)}
    >
      <span className="sidebar-link-bar" aria-hidden="true" />
      {entry.featured ? (
        <span className="sidebar-spark">
          <Icon name={entry.icon} />
        </span>
      ) : (
        <Icon name={entry.icon} />
      )}
      <span className="sidebar-link-label">{t(entry.label)}</span>
      {badge !== null && <span className="sidebar-link-count mono">{badge}</span>}
    </NavLink>
  );
}

function links(group: NavGroup) {
  return navigation
    .filter((entry) => entry.group === group)
    .map((entry) => <SidebarLink key={entry.path} entry={entry} />);
}

// In a list that scrolls (a short window, a large text size), the current
// page's entry is brought into view when the page changes and whenever the
// list or the entry changes size, which could hide it.
function useActiveLinkInView(list: RefObject<HTMLElement | null>, path: string) {
  useEffect(() => {
    const active = list.current?.querySelector<HTMLElement>('.sidebar-link.is-active');
    if (!list.current || !active) return;
    const show = () => active.scrollIntoView?.({ block: 'nearest' });
    show();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(show);
    observer.observe(list.current);
    observer.observe(active);
    return () => observer.disconnect();
  }, [list, path]);
}

export function Sidebar() {
  const { t } = useI18n();
  const list = useRef<HTMLDivElement>(null);
  useActiveLinkInView(list, useLocation().pathname);
  return (
    <nav className="sidebar">
      {/* The brand block moves the window; its contents let presses through to it. */}
      <div className="sidebar-brand" data-quorvel-drag-region="">
        <BrandMark size={28} tile="adaptive" className="brand-mark" />
        <div className="sidebar-brand-text">
          <span className="sidebar-brand-name">Quorvel</span>
          <span className="sidebar-tagline">{t('sidebar.tagline')}</span>
        </div>
      </div>
      <div className="sidebar-links" ref={list}>
        {links('top')}
        <hr className="sidebar-divider" />
        <p className="sidebar-section eyebrow">{t('sidebar.setup')}</p>
        {links('setup')}
        <hr className="sidebar-divider" />
        <p className="sidebar-section eyebrow">{t('sidebar.generate')}</p>
        {links('generate')}
      </div>
      <div className="sidebar-footer">{links('footer')}</div>
    </nav>
  );
}
