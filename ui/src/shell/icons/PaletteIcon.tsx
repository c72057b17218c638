import { Icon, LineDrawing, type IconName } from './Icon';

// The command palette's small set, at 14 px: a page, and the shell's own
// drawings for the rest.
export type PaletteIconName = 'page' | 'spark' | 'calendar' | 'subject' | 'teacher' | 'class' | 'room';

const shellDrawing: Record<Exclude<PaletteIconName, 'page'>, IconName> = {
  spark: 'spark',
  calendar: 'calendar',
  subject: 'book',
  teacher: 'user',
  class: 'users',
  room: 'door',
};

export function PaletteIcon({ name }: { name: PaletteIconName }) {
  if (name !== 'page') return <Icon name={shellDrawing[name]} size={14} className="cmdk-icon" />;
  return (
    <LineDrawing size={14} canvas={16} strokeWidth={1.4} className="cmdk-icon">
      <path d="M4 2h5.3L12.5 5.2V14H4z" />
      <path d="M9.2 2v3.4h3.3" />
    </LineDrawing>
  );
}
