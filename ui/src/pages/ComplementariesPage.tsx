export { default } from './complementaries/ComplementariesPage';
