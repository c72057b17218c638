export { default } from './bellSchedule/BellSchedulePage';
