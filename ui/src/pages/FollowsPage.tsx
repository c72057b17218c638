export { default } from './follows/FollowsPage';
