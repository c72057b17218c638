export { default } from './assignments/AssignmentsPage';
