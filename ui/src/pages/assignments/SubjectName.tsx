import type { SubjectDto } from '../../commands/records';

// A subject's colour dot and name, "?" when the subject is gone. The name
// gives way, with its ellipsis, when its table is short of room.
export function SubjectName({ subject }: { subject: SubjectDto | undefined }) {
  return (
    <span className="subject-name" title={subject?.name}>
      <span className="subject-dot" style={{ background: subject?.color }} aria-hidden="true" />
      <span className="gives-way">
        <span className="cut-text">{subject?.name ?? '?'}</span>
      </span>
    </span>
  );
}
