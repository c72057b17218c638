import { useCallback, useRef, useState } from 'react';
import { requireBridge } from '../../bridge/bridge';
import { commandClient } from '../../commands/commandClient';
import type { ExportLabels, Uuid } from '../../commands/records';
import { errorText } from '../../errors/errorText';
import type { TextKey } from '../../i18n/catalogs';
import { useI18n } from '../../i18n/I18nProvider';
import type { TextParams } from '../../i18n/translate';
import { useToast } from '../../toast/ToastProvider';

// An export that ends sooner than this never shows the waiting card.
export const EXPORT_OVERLAY_DELAY_MS = 350;

// The texts the documents are written with, in the interface's language.
export function exportLabels(t: (key: TextKey, params?: TextParams) => string): ExportLabels {
  return {
    monday: t('day.Monday'),
    tuesday: t('day.Tuesday'),
    wednesday: t('day.Wednesday'),
    thursday: t('day.Thursday'),
    friday: t('day.Friday'),
    saturday: t('day.Saturday'),
    sunday: t('day.Sunday'),
    classSchedule: t('export.classSchedule'),
    teacherSchedule: t('export.teacherSchedule'),
    roomSchedule: t('export.roomSchedule'),
    onCallSchedule: t('export.onCallSchedule'),
    classesFolder: t('export.classesFolder'),
    teachersFolder: t('export.teachersFolder'),
    roomsFolder: t('export.roomsFolder'),
    onCall: t('results.onCallLabel'),
    breakLabel: t('export.break'),
    optionsOne: t('results.optionsCountOne'),
    // Keeps its "{count}": the exporter fills it in.
    optionsMany: t('results.optionsCountMany'),
  };
}

// Exports the saved roster as PDF files into a folder the user picks, then
// shows the folder that was written. One export at a time.
export function useRosterExport(schoolId: Uuid) {
  const { t } = useI18n();
  const toast = useToast();
  const [exporting, setExporting] = useState(false);
  const [overlay, setOverlay] = useState(false);
  const running = useRef(false);

  const start = useCallback(async () => {
    if (running.current) return;
    running.current = true;
    try {
      const answer = await requireBridge().dialog.open({ directory: true, title: t('results.exportPdfs') });
      const folder = Array.isArray(answer) ? answer[0] : answer;
      if (!folder) return;
      setExporting(true);
      const timer = setTimeout(() => setOverlay(true), EXPORT_OVERLAY_DELAY_MS);
      try {
        const summary = await commandClient.exportRosterPdfs(schoolId, folder, exportLabels(t));
        const count = summary.classCount + summary.teacherCount + summary.roomCount + summary.onCallCount;
        toast.success(t('results.exportDone', { count }));
        commandClient
          .revealPath(summary.outputDir)
          .catch((error: unknown) => console.error('[quorvel] could not show the export folder:', error));
      } catch (error) {
        console.error('[quorvel] export failed:', error);
        toast.error(t('results.exportFailed'));
      } finally {
        clearTimeout(timer);
        setOverlay(false);
        setExporting(false);
      }
    } catch (error) {
      // The folder dialog itself failed.
      toast.error(errorText(error));
    } finally {
      running.current = false;
    }
  }, [schoolId, t, toast]);

  return { start, exporting, overlay };
}
