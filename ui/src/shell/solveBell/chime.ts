// The chime of a finished solve: four sine notes (a C major arpeggio with a
// high G) through a soft low-pass filter. Silently skipped without audio.

const notes = [
  { frequency: 523.25, peak: 0.35, duration: 1, start: 0 },
  { frequency: 659.25, peak: 0.35, duration: 1, start: 0.11 },
  { frequency: 783.99, peak: 0.42, duration: 1.5, start: 0.22 },
  { frequency: 1567.98, peak: 0.08, duration: 0.8, start: 0.22 },
];

const silence = 0.0001;

export function playChime(): void {
  try {
    const audio = new AudioContext();
    const master = audio.createGain();
    master.gain.value = 0.24;
    const filter = audio.createBiquadFilter();
    filter.type = 'lowpass';
    filter.frequency.value = 4000;
    filter.Q.value = 0.2;
    master.connect(filter);
    filter.connect(audio.destination);

    const now = audio.currentTime;
    for (const note of notes) {
      const start = now + note.start;
      const end = start + note.duration;
      const oscillator = audio.createOscillator();
      oscillator.type = 'sine';
      oscillator.frequency.value = note.frequency;
      const gain = audio.createGain();
      gain.gain.setValueAtTime(silence, start);
      gain.gain.linearRampToValueAtTime(note.peak, start + 0.005);
      gain.gain.exponentialRampToValueAtTime(silence, end);
      oscillator.connect(gain);
      gain.connect(master);
      oscillator.start(start);
      oscillator.stop(end + 0.05);
    }
    setTimeout(() => void audio.close().catch(() => {}), 2200);
  } catch {
    // No audio: no chime.
  }
}
