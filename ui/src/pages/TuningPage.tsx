export { default } from './tuning/TuningPage';
