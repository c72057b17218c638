// Renders nothing; hands the hook's latest value to the test.
export function probe<T>(useValue: () => T) {
  const seen: { current: T | null } = { current: null };
  function Probe() {
    seen.current = useValue();
    return null;
  }
  return { Probe, seen, value: () => seen.current! };
}
