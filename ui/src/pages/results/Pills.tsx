// A row of pill buttons choosing one of a few values.
export function Pills<T extends string>({
  options,
  value,
  onChange,
  label,
}: {
  options: readonly { id: T; label: string }[];
  value: NoInfer<T>;
  onChange: (id: T) => void;
  label?: string;
}) {
  return (
    <div className="results-pills" role="group" aria-label={label}>
      {options.map((option) => (
        <button
          key={option.id}
          type="button"
          className={option.id === value ? 'results-pill is-active' : 'results-pill'}
          aria-pressed={option.id === value}
          onClick={() => onChange(option.id)}
        >
          {option.label}
        </button>
      ))}
    </div>
  );
}
