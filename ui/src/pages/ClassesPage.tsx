export { default } from './classes/ClassesPage';
