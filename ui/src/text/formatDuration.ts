// A duration for people: "42 s" (or "4.2 s" with decimals) below a minute,
// then the two largest units, the second left out when it is 0: "3 min 5 s",
// "1 h", "2 d 4 h".
export function formatDuration(seconds: number, decimals = 0): string {
  const s = Math.max(0, seconds);
  if (s < 60) return decimals > 0 ? `${s.toFixed(decimals)} s` : `${Math.floor(s)} s`;
  const whole = Math.floor(s);
  const pair = (major: number, majorUnit: string, minor: number, minorUnit: string) =>
    minor === 0 ? `${major} ${majorUnit}` : `${major} ${majorUnit} ${minor} ${minorUnit}`;
  if (whole < 3600) return pair(Math.floor(whole / 60), 'min', whole % 60, 's');
  if (whole < 86400) return pair(Math.floor(whole / 3600), 'h', Math.floor(whole / 60) % 60, 'min');
  return pair(Math.floor(whole / 86400), 'd', Math.floor(whole / 3600) % 24, 'h');
}
