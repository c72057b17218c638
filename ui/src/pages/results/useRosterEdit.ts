import { useCallback, useRef, useState } from 'react';
import { commandClient } from '../../commands/commandClient';
import type { RosterEditCommand } from '../../commands/records';
import { useConfirm } from '../../confirm/ConfirmProvider';
import { errorText } from '../../errors/errorText';
import { useI18n } from '../../i18n/I18nProvider';
import { useSchool } from '../../school/SchoolProvider';
import { useSchoolLookups } from '../../school/useSchoolLookups';
import { useToast } from '../../toast/ToastProvider';
import { warningText } from './rosterEdits';

// A manual edit of the current roster: previewed, its warnings (if any)
// accepted by the user in one confirmation, then applied; the edited roster
// becomes the current one. One edit at a time; a request made while another
// runs is ignored.
export function useRosterEdit(onApplied: () => void) {
  const school = useSchool();
  const lookups = useSchoolLookups();
  const { t } = useI18n();
  const toast = useToast();
  const confirm = useConfirm();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);
  const latest = useRef({ school, lookups, t, onApplied });
  latest.current = { school, lookups, t, onApplied };

  const request = useCallback(
    async (edit: RosterEditCommand) => {
      const { current, roster } = latest.current.school;
      if (!current || running.current) return;
      const version = roster?.version;
      if (version === null || version === undefined) {
        toast.warn(t('results.editNeedsVersion'));
        return;
      }
      running.current = true;
      setBusy(true);
      try {
        const warnings = await commandClient.previewRosterEdit(current.id, version, edit);
        if (warnings.length > 0) {
          const accepted = await confirm({
            title: t('results.warnTitle'),
            details: warnings.map((warning) => warningText(t, latest.current.lookups, warning)),
            danger: true,
            confirmLabel: t('results.warnApplyAnyway'),
          });
          if (!accepted) return;
        }
        const outcome = await commandClient.applyRosterEdit(current.id, version, edit);
        // The user may have moved to another school meanwhile.
        if (latest.current.school.current?.id !== current.id) return;
        latest.current.school.setRoster(outcome.solution);
        toast.success(t('results.editApplied'));
        latest.current.onApplied();
      } catch (error) {
        toast.error(errorText(error));
      } finally {
        running.current = false;
        setBusy(false);
      }
    },
    [confirm, t, toast],
  );

  return { request, busy };
}
