import { LineDrawing } from '../shell/icons/Icon';

// The bin on every delete button.
export function TrashIcon() {
  return (
    <LineDrawing size={16} canvas={16} strokeWidth={1.4}>
      <path d="M2.8 4.2h10.4" />
      <path d="M6.2 4.2V2.6h3.6v1.6" />
      <path d="M4.2 4.2l.7 9.2h6.2l.7-9.2" />
      <path d="M6.8 6.8v4.2M9.2 6.8v4.2" />
    </LineDrawing>
  );
}
