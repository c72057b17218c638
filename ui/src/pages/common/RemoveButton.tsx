import { TrashIcon } from '../../widgets/TrashIcon';

// The bin button of a row or an item; `label` names what it removes.
export function RemoveButton({ label, onClick, small }: { label: string; onClick(): void; small?: boolean }) {
  return (
    <button
      type="button"
      className={small ? 'icon icon-danger size-sm' : 'icon icon-danger'}
      aria-label={label}
      title={label}
      onClick={onClick}
    >
      <TrashIcon />
    </button>
  );
}
