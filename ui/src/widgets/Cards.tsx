import type { CSSProperties, ReactNode } from 'react';
import { useI18n } from '../i18n/I18nProvider';
import { Icon } from '../shell/icons/Icon';
import type { TooltipBind, TooltipHandlers } from './CursorTooltip';
import './cards.css';

export { ContextMenu, type ContextMenuItem, type ContextMenuState } from './ContextMenu';

// The cards of the roster grids. Each is one button tinted by its colour.

const tint = (color: string): CSSProperties => ({ '--card-color': color }) as CSSProperties;
const lines = (...parts: (string | false | null | undefined)[]) => parts.filter(Boolean).join('\n');

function Card({
  kind,
  color,
  title,
  onOpen,
  extra,
  children,
}: {
  kind: string;
  color: string;
  title?: string;
  onOpen(): void;
  extra?: TooltipHandlers;
  children: ReactNode;
}) {
  return (
    <button type="button" className={`roster-card ${kind}`} style={tint(color)} title={title} onClick={onOpen} {...extra}>
      {children}
    </button>
  );
}

// A card's line is a row of its text and badges; the text alone gives way.
export function CardText({ className, children }: { className?: string; children: ReactNode }) {
  return <span className={className ? `card-text cut-text ${className}` : 'card-text cut-text'}>{children}</span>;
}

export function PinBadge() {
  const { t } = useI18n();
  const label = t('results.pinnedLabel');
  return (
    <span className="pin-badge" title={label} aria-label={label} role="img">
      <Icon name="pin" size={11} />
    </span>
  );
}

export interface AssignmentCardProps {
  subjectName: string;
  subjectColor?: string | null;
  teacherName?: string | null;
  coTeacherName?: string | null;
  className?: string | null;
  roomName?: string | null;
  showCard: boolean;
  showTeacher: boolean;
  showRoom: boolean;
  pinned: boolean;
  onOpen(): void;
}

export function AssignmentCard({
  subjectName,
  subjectColor,
  teacherName,
  coTeacherName,
  className,
  roomName,
  showCard,
  showTeacher,
  showRoom,
  pinned,
  onOpen,
}: AssignmentCardProps) {
  const teacherText = coTeacherName ? `${teacherName ?? ''} + ${coTeacherName}` : (teacherName ?? '');
  const title = lines(subjectName, showCard && className, showTeacher && teacherText, showRoom && roomName);
  return (
    <Card kind="assignment-card" color={subjectColor || 'var(--color-accent)'} title={title} onOpen={onOpen}>
      <span className="card-line card-subject">
        <CardText>{subjectName}</CardText>
        {pinned && <PinBadge />}
      </span>
      {showCard && (
        <span className="card-line">
          <CardText>{className}</CardText>
        </span>
      )}
      {(showTeacher || showRoom) && (
        <span className="card-line card-people">
          {showTeacher && <CardText>{teacherText}</CardText>}
          {showRoom && (
            <>
              <span className="card-room">{'·\u00a0\u00a0'}</span>
              <CardText className="card-room">{roomName ?? ''}</CardText>
            </>
          )}
        </span>
      )}
    </Card>
  );
}

export interface ElectiveCardProps {
  title: string;
  subtitle?: string;
  hint?: string;
  subjectColor?: string | null;
  pinned: boolean;
  onOpen(): void;
}

export function ElectiveCard({ title, subtitle, hint, subjectColor, pinned, onOpen }: ElectiveCardProps) {
  const { t } = useI18n();
  return (
    <Card
      kind="elective-card"
      color={subjectColor || 'var(--color-warn)'}
      title={lines(t('results.electiveLabel'), title, subtitle, hint)}
      onOpen={onOpen}
    >
      <span className="card-line card-subject">
        <Icon name="layers" size={11} />
        <CardText>{title}</CardText>
        {pinned && <PinBadge />}
      </span>
      {subtitle && (
        <span className="card-line">
          <CardText>{subtitle}</CardText>
        </span>
      )}
      {hint && (
        <span className="card-line muted">
          <CardText>{hint}</CardText>
        </span>
      )}
    </Card>
  );
}

const onCallGrey = 'var(--color-ink-4)';

function OnCallBadge() {
  const { t } = useI18n();
  return (
    <span className="on-call-badge">
      <Icon name="user" size={11} />
      {t('results.onCallLabel')}
    </span>
  );
}

export function OnCallCard({
  teacherNames,
  showTeachers = true,
  onOpen,
}: {
  teacherNames: readonly string[];
  showTeachers?: boolean;
  onOpen(): void;
}) {
  const { t } = useI18n();
  const names = teacherNames.length > 0 ? teacherNames.join(', ') : '—';
  return (
    <Card kind="on-call-card" color={onCallGrey} title={`${t('results.onCallLabel')} · ${names}`} onOpen={onOpen}>
      <OnCallBadge />
      {showTeachers && (
        <span className="card-line">
          <CardText>{names}</CardText>
        </span>
      )}
    </Card>
  );
}

// A whole on-call duty in one card: two names and how many more; every name
// in the tooltip, on hover and on keyboard focus. Long names give way to the
// count, which always shows.
export function OnCallStackCard({
  teacherNames,
  bind,
  onOpen,
}: {
  teacherNames: readonly string[];
  bind: TooltipBind;
  onOpen(): void;
}) {
  const { t } = useI18n();
  const others = teacherNames.length - 2;
  const tooltip = [t('results.onCallLabel'), ...(teacherNames.length > 0 ? teacherNames : ['—'])].join('\n');
  return (
    <Card kind="on-call-card is-stack" color={onCallGrey} onOpen={onOpen} extra={bind(tooltip)}>
      <OnCallBadge />
      <span className="card-line card-names">
        <CardText>{teacherNames.slice(0, 2).join(', ')}</CardText>
        {others > 0 && <span className="card-more">{` ${t('results.onCallMore', { count: others })}`}</span>}
      </span>
    </Card>
  );
}

export interface ComplementaryCardProps {
  name: string;
  code: string;
  color?: string | null;
  teacherNames: readonly string[];
  showTeachers: boolean;
  onOpen(): void;
}

export function ComplementaryCard({ name, code, color, teacherNames, showTeachers, onOpen }: ComplementaryCardProps) {
  const { t } = useI18n();
  const names = teacherNames.join(', ');
  return (
    <Card
      kind="complementary-card"
      color={color || onCallGrey}
      title={lines(t('results.complementaryLabel'), name, names)}
      onOpen={onOpen}
    >
      <span className="card-line card-subject">
        <span className="card-code mono">{code}</span>
        <CardText>{name}</CardText>
      </span>
      {showTeachers && names && (
        <span className="card-line muted">
          <CardText>{names}</CardText>
        </span>
      )}
    </Card>
  );
}
