import type { ClassGroupDto, SchoolDetail } from '../../commands/records';
import { useI18n } from '../../i18n/I18nProvider';
import { Modal } from '../../modal/Modal';
import { EmptyState } from '../../widgets/Page';
import { BlockGrid } from './BlockGrid';
import { classSlots } from './classFigures';

// The slots in which a class group cannot be scheduled. It always shows the
// group as the current school has it, so each result redraws it.
export function SlotBlockDialog({
  open,
  group,
  school,
  onClose,
}: {
  open: boolean;
  // Kept while the dialog plays its closing animation.
  group: ClassGroupDto | undefined;
  school: SchoolDetail;
  onClose(): void;
}) {
  const { t } = useI18n();
  return (
    <Modal open={open && group !== undefined} onClose={onClose} className="detail-dialog slot-block-dialog" exitMs={170}>
      {group && (
        <>
          <div className="detail-dialog-head">
            <div>
              <div className="eyebrow">{t('classes.blockedSlots')}</div>
              <h2 className="detail-dialog-title">{group.name}</h2>
              <p className="detail-dialog-slot">{t('classes.blockHint')}</p>
            </div>
            <button type="button" className="icon detail-dialog-close" aria-label={t('common.closeAria')} onClick={onClose}>
              ×
            </button>
          </div>
          <div className="slot-block-body">
            {classSlots(school.bellSchedule).length === 0 ? (
              <EmptyState compact title={t('classes.noClassSlots')} hint={t('common.defineBellFirst')} />
            ) : (
              <BlockGrid group={group} school={school} />
            )}
          </div>
        </>
      )}
    </Modal>
  );
}
