// The school state and the helpers that compute over the school record.
export { SchoolProvider, useSchool, type SchoolValue } from './SchoolProvider';
export {
  classGroupDeleteImpact,
  departmentDeleteImpact,
  electiveBlockDeleteImpact,
  electiveSubjectDeleteImpact,
  requirementDeleteImpact,
  simultaneousMemberDeleteImpact,
  subjectDeleteImpact,
  teacherDeleteImpact,
  timeSlotDeleteImpact,
} from './deleteImpact';
export {
  GAP_GLYPH,
  addGap,
  clearGap,
  daysNeeded,
  defaultBlocks,
  formatBlockPattern,
  joinBlocks,
  normalizeGaps,
  splitBlock,
  totalGaps,
  type FixedBlocks,
} from './blockPattern';
export { BlockPatternEditor, classDayCount, type BlockPatternEditorProps } from './lessonSpread';
export { ElectiveChip, classSearchText, electiveCodes, electivesOfClass, weeklySlotsOfClass } from './classAssignments';
export {
  hoursInSchool,
  inSchoolInput,
  occupiedSlotKey,
  occupiedSlots,
  type HoursInSchool,
  type InSchoolInput,
} from './inSchool';
export {
  CATEGORY_CHECK_KEYS,
  CATEGORY_LABEL_KEYS,
  CATEGORY_ORDER,
  issueCategory,
  issueFix,
  validationText,
  type IssueCategory,
  type IssueFix,
} from './validationMessage';
export { schoolLookups, useSchoolLookups, type SchoolLookups } from './useSchoolLookups';
export { useFocusTarget, withoutFocus } from './useFocusTarget';
export { ALL_DAYS, TEACHER_ID_MAX, WEEKDAYS } from './domain';
