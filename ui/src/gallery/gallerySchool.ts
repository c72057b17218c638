import { elective, schoolDetail, subject } from '../test/schools';

// The school the gallery's school-data widgets show.
export const gallerySchool = schoolDetail('00000000-0000-4000-8000-000000000001', 'IES Gallery', {
  subjects: [subject('s-fr', 'Français', 'FR'), subject('s-de', 'Deutsch', 'DE'), subject('s-it', 'Italiano', 'IT')],
  electives: [
    elective('e-lang', 'Second language', [{ subjectId: 's-fr' }, { subjectId: 's-de' }, { subjectId: 's-it' }], [], 3),
  ],
});
