export { default } from './simultaneous/SimultaneousPage';
