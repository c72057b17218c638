// Whether the system asks for reduced motion; engines that cannot be asked
// get the full motion.
export function prefersReducedMotion(): boolean {
  try {
    return window.matchMedia('(prefers-reduced-motion: reduce)').matches;
  } catch {
    return false;
  }
}
