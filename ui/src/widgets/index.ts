// The widget kit every page is built from. None of them calls a command:
// the pages do, through the callbacks they hand in.
export { Page, EmptyState, NoSchoolState, type PageProps, type EmptyStateProps } from './Page';
export { CreateModal, CreateField, CreateFieldGroup, type CreateModalProps } from './CreateModal';
export { EditableText, type EditableTextProps } from './EditableText';
export { EditableNumber, type EditableNumberProps } from './EditableNumber';
export { SearchSelect, type SearchSelectProps } from './SearchSelect';
export type { SelectOption } from './OptionPopover';
export { TagSelect, type TagSelectProps } from './TagSelect';
export { SortableHeader } from './SortableHeader';
export { ListControls } from './ListControls';
export { ExpandAllToggle, CollapsibleGroup, type CollapsibleGroupProps } from './ExpandAllToggle';
export { Stepper, type StepperProps } from './Stepper';
export { Switch, type SwitchProps } from './Switch';
export { TrashIcon } from './TrashIcon';
export { useCursorTooltip, type TooltipBind, type TooltipHandlers } from './CursorTooltip';
export { TitleTooltips } from './TitleTooltip';
export {
  ContextMenu,
  AssignmentCard,
  ElectiveCard,
  OnCallCard,
  OnCallStackCard,
  ComplementaryCard,
  CardText,
  PinBadge,
  type ContextMenuItem,
  type ContextMenuState,
} from './Cards';
export { popoverPosition, type PopoverPlacement } from './popoverPosition';
export { SubjectColorPicker, nextSubjectColor, type SubjectColorPickerProps } from './SubjectColorPicker';
export { SUBJECT_PALETTE } from './subjectColors';
export { useListView, type ListView, type SortOption, type SortDirection } from './useListView';
export { compareNatural } from './compareNatural';
