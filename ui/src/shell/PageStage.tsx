import { Activity, Suspense, useLayoutEffect, useRef, useState, type AnimationEvent } from 'react';
import { useLocation, useOutlet } from 'react-router';
import { emptyStage, endTransition, showPage, type PageLayer } from './pageLayers';

// The content area's pages: the active one, the one sliding out, and the
// kept-alive setup pages, hidden with their state (and their effects
// suspended) while another page is shown.
export function PageStage() {
  const location = useLocation();
  const outlet = useOutlet();
  const [stage, setStage] = useState(emptyStage);
  const stageElement = useRef<HTMLDivElement>(null);
  const scrollPositions = useRef(new Map<string, number>());

  const path = location.pathname;
  const withFocusTarget = new URLSearchParams(location.search).has('focus');
  const scroller = () => stageElement.current?.closest<HTMLElement>('.app-content') ?? null;

  // Before the new page is shown: remember where the old one was scrolled.
  useLayoutEffect(() => {
    if (path === stage.activeKey) return;
    const content = scroller();
    if (stage.activeKey !== null && content) {
      scrollPositions.current.set(stage.activeKey, content.scrollTop);
    }
    // The layer keeps the page element as it is now; while the page is
    // active it is rendered from the live outlet instead.
    setStage((previous) => showPage(previous, path, outlet, withFocusTarget));
    // A change of page alone moves the stage; the outlet and stage it reads
    // are those of the render that brought the change.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [path]);

  // A kept-alive page comes back where it was left; any other page at the top.
  const activeKey = stage.activeKey;
  useLayoutEffect(() => {
    const content = scroller();
    if (!content || activeKey === null) return;
    const keptAlive = stage.layers.find((layer) => layer.key === activeKey)?.keepAlive;
    content.scrollTop = keptAlive ? (scrollPositions.current.get(activeKey) ?? 0) : 0;
    // Only a new active page scrolls; its layers are read as they are then.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [activeKey]);

  const onAnimationEnd = (layer: PageLayer) => (event: AnimationEvent) => {
    // Only the layer's own slide, not an animation inside the page.
    if (event.target !== event.currentTarget || layer.key !== stage.previousKey) return;
    setStage(endTransition);
  };

  const classes = ['page-stage'];
  if (stage.previousKey !== null) classes.push('is-transitioning');
  if (stage.direction) classes.push(`dir-${stage.direction}`);

  return (
    <div className={classes.join(' ')} ref={stageElement}>
      {stage.layers.map((layer) => {
        const active = layer.key === stage.activeKey;
        const outgoing = layer.key === stage.previousKey;
        const shown = active || outgoing;
        if (!shown && !layer.keepAlive) return null;
        const layerClasses = ['page-layer'];
        if (active) layerClasses.push('is-incoming');
        if (outgoing) layerClasses.push('is-outgoing');
        const content = (
          <div
            key={layer.key}
            className={layerClasses.join(' ')}
            aria-hidden={active ? undefined : true}
            data-page={layer.key}
            onAnimationEnd={onAnimationEnd(layer)}
          >
            <Suspense fallback={null}>{active && path === layer.key ? outlet : layer.node}</Suspense>
          </div>
        );
        return layer.keepAlive ? (
          <Activity key={layer.key} mode={shown ? 'visible' : 'hidden'}>
            {content}
          </Activity>
        ) : (
          content
        );
      })}
    </div>
  );
}
