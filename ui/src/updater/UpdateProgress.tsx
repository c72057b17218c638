import type { CSSProperties } from 'react';
import { useUpdater } from './UpdaterProvider';

export function formatBytes(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${Math.round(bytes / 1024)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}

// Known only when the download announced its length.
export function downloadPercent(downloaded: number, total: number | null): number | null {
  if (!total) return null;
  return Math.min(100, Math.round((downloaded / total) * 100));
}

export function UpdateProgress() {
  const { downloaded, total } = useUpdater();
  const percent = downloadPercent(downloaded, total);
  return (
    <div className="update-progress-block">
      <div
        className={percent === null ? 'update-progress is-indeterminate' : 'update-progress'}
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-valuenow={percent ?? undefined}
      >
        <span
          className="update-progress-fill"
          style={percent === null ? undefined : ({ width: `${percent}%` } as CSSProperties)}
        />
      </div>
      <div className="update-progress-figures mono">
        <span>
          {formatBytes(downloaded)}
          {total ? ` / ${formatBytes(total)}` : ''}
        </span>
        {percent !== null && <span>{percent}%</span>}
      </div>
    </div>
  );
}
