import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { prefersReducedMotion } from '../theme/motion';
import { BrandMark } from './brand/BrandMark';

type SplashStage = 'intro' | 'fly' | 'fade' | 'gone';

export const splashTimings = {
  intro: 2100,
  fly: 940,
  settle: 220,
  reducedIntro: 900,
  reducedFade: 380,
};

// While the splash is shown the document carries data-splash="active", which
// hides the sidebar's brand mark; "done" lets it fade in under the mark that
// has just flown onto it.
function markDocument(state: 'active' | 'done'): void {
  document.documentElement.setAttribute('data-splash', state);
}

// The start-up splash: the brand mark pops in and rings, then flies onto the
// sidebar's mark while the rest fades out.
export function Splash() {
  const { t } = useI18n();
  const [stage, setStage] = useState<SplashStage>('intro');
  const [flight, setFlight] = useState<CSSProperties | undefined>(undefined);
  const mark = useRef<HTMLDivElement>(null);

  useEffect(() => {
    markDocument('active');
    const timers: ReturnType<typeof setTimeout>[] = [];
    const later = (ms: number, step: () => void) => timers.push(setTimeout(step, ms));
    const finish = () => {
      markDocument('done');
      later(splashTimings.settle, () => setStage('gone'));
    };

    if (prefersReducedMotion()) {
      later(splashTimings.reducedIntro, () => {
        markDocument('done');
        setStage('fade');
        later(splashTimings.reducedFade, () => setStage('gone'));
      });
    } else {
      later(splashTimings.intro, () => {
        setStage('fly');
        const from = mark.current?.getBoundingClientRect();
        const to = document.querySelector('.sidebar .brand-mark')?.getBoundingClientRect();
        if (!from || !to || from.width === 0 || to.width === 0) {
          finish();
          return;
        }
        setFlight({
          transform: `translate(${to.left - from.left}px, ${to.top - from.top}px) scale(${to.width / from.width})`,
        });
        later(splashTimings.fly, finish);
      });
    }
    return () => timers.forEach(clearTimeout);
  }, []);

  if (stage === 'gone') return null;
  return (
    <div className={`splash is-${stage}`} aria-hidden="true" data-testid="splash">
      <div className="splash-mark" ref={mark} style={flight}>
        <BrandMark size={240} tile="adaptive" glyphClassName="splash-glyph" />
      </div>
      <div className="splash-words">
        <span className="splash-name">Quorvel</span>
        <span className="splash-tagline">{t('sidebar.tagline')}</span>
      </div>
    </div>
  );
}
