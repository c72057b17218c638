import type { ReactNode } from 'react';
import { isKeptAlive, slideDirection, type SlideDirection } from './navigation';

export interface PageLayer {
  key: string;
  node: ReactNode;
  keepAlive: boolean;
}

export interface StageState {
  layers: PageLayer[];
  activeKey: string | null;
  previousKey: string | null;
  direction: SlideDirection | null;
}

export const emptyStage: StageState = { layers: [], activeKey: null, previousKey: null, direction: null };

export const keptAliveLimit = 12;

// The stage after the address moved to a new page: its layer is created or
// given the new element, only the kept-alive layers, the new page and the
// outgoing page stay, and the oldest kept-alive layers beyond the limit go.
export function showPage(
  stage: StageState,
  key: string,
  node: ReactNode,
  withFocusTarget: boolean,
): StageState {
  const direction =
    stage.activeKey === null ? null : slideDirection(stage.activeKey, key, withFocusTarget);
  const previousKey = direction ? stage.activeKey : null;

  let layers = stage.layers.some((layer) => layer.key === key)
    ? stage.layers.map((layer) => (layer.key === key ? { ...layer, node } : layer))
    : [...stage.layers, { key, node, keepAlive: isKeptAlive(key) }];
  layers = layers.filter(
    (layer) => layer.keepAlive || layer.key === key || layer.key === previousKey,
  );

  const spare = (layer: PageLayer) => layer.key === key || layer.key === previousKey;
  let excess = layers.filter((layer) => layer.keepAlive).length - keptAliveLimit;
  layers = layers.filter((layer) => {
    if (excess <= 0 || !layer.keepAlive || spare(layer)) return true;
    excess -= 1;
    return false;
  });

  return { layers, activeKey: key, previousKey, direction };
}

// The outgoing page has slid away: it goes unless it is kept alive.
export function endTransition(stage: StageState): StageState {
  return {
    ...stage,
    layers: stage.layers.filter((layer) => layer.keepAlive || layer.key !== stage.previousKey),
    previousKey: null,
    direction: null,
  };
}
