/*
 * Holds the fixed data of the demo school and assembles it once into a DemoTables. Teacher rows
 * are expanded from department blocks, each row taking the next entry of two parallel name arrays.
 * Class-group names are built from a level prefix and letters, so a level and its elective blocks
 * get identical names; everything else is written out directly. demo_tables builds the tables on
 * its first call and hands out a reference to that same instance afterwards; every other function
 * here serves that one build.
 */
#include "application/seed/demo_tables.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace quorvel_application::seed {

namespace {

// Fictitious people; teacher i is the i-th first name with the i-th surname.
constexpr std::array<std::string_view, 62> kFirstNames = {
    "Ana",     "Luis",     "Carmen",  "Javier",  "Lucía",  "Miguel",   "Elena",     "Pablo",    "Marta",
    "Sergio",  "Laura",    "Andrés",  "Isabel",  "Daniel", "Cristina", "Jorge",     "Patricia", "Raúl",
    "Beatriz", "Fernando", "Nuria",   "Alberto", "Rosa",   "Víctor",   "Silvia",    "Manuel",   "Teresa",
    "Óscar",   "Pilar",    "Diego",   "Eva",     "Ramón",  "Sara",     "Alejandro", "Raquel",   "Hugo",
    "Irene",   "Tomás",    "Alicia",  "Rubén",   "Julia",  "Ignacio",  "Clara",     "Marcos",   "Inés",
    "Adrián",  "Noelia",   "Gonzalo", "Lorena",  "Emilio", "Sonia",    "Iván",      "Mónica",   "Vicente",
    "Natalia", "Joaquín",  "Rocío",   "Esteban", "Amparo", "Salvador", "Verónica",  "Félix"};
// Both arrays hold 62 entries, exactly the sum of the block counts in kTeacherBlocks, so every row
// gets a name and none is left over.
constexpr std::array<std::string_view, 62> kSurnames = {
    "García",    "Martínez",  "López",   "Sánchez", "Pérez",  "Gómez",    "Martín",  "Jiménez",   "Ruiz",
    "Hernández", "Díaz",      "Moreno",  "Álvarez", "Muñoz",  "Romero",   "Alonso",  "Gutiérrez", "Navarro",
    "Torres",    "Domínguez", "Vázquez", "Ramos",   "Gil",    "Ramírez",  "Serrano", "Blanco",    "Molina",
    "Morales",   "Suárez",    "Ortega",  "Delgado", "Castro", "Ortiz",    "Rubio",   "Marín",     "Sanz",
    "Núñez",     "Iglesias",  "Medina",  "Garrido", "Cortés", "Castillo", "Santos",  "Lozano",    "Guerrero",
    "Cano",      "Prieto",    "Méndez",  "Cruz",    "Calvo",  "Gallego",  "Vidal",   "León",      "Márquez",
    "Herrera",   "Peña",      "Flores",  "Cabrera", "Campos", "Vega",     "Fuentes", "Carrasco"};

// Consecutive teachers of one department and specialty.
struct TeacherBlock {
  // How many consecutive teacher rows this block yields.
  std::size_t count;
  // Spelled exactly as one of the departments listed in build_tables.
  std::string_view department;
  std::string_view specialty;
};
// Block order is row order: the 8 mathematics teachers are rows 0 to 7, then the 6 Lengua
// Castellana teachers are rows 8 to 13. The counts add up to 62; a larger total would index past
// both name arrays.
constexpr std::array<TeacherBlock, 21> kTeacherBlocks = {{
    {8, "Matemáticas", "Matemáticas"},
    {6, "Lengua y Literatura", "Lengua Castellana"},
    {6, "Lengua y Literatura", "Valencià"},
    {6, "Lenguas Extranjeras", "Inglés"},
    {2, "Lenguas Extranjeras", "Francés"},
    {4, "Ciencias Sociales y Humanidades", "Geo/Hist"},
    {1, "Ciencias Sociales y Humanidades", "Hist. España"},
    {2, "Ciencias Sociales y Humanidades", "Filosofía"},
    {2, "Ciencias Sociales y Humanidades", "Latín/Griego"},
    {1, "Ciencias Sociales y Humanidades", "Economía"},
    {1, "Ciencias Sociales y Humanidades", "Religión"},
    {1, "Ciencias Sociales y Humanidades", "Hist. Arte"},
    {4, "Ciencias Naturales", "Biología"},
    {4, "Ciencias Naturales", "Fís/Quím"},
    {2, "Tecnología e Informática", "Tecnología"},
    {2, "Tecnología e Informática", "Informática"},
    {4, "Educación Física", "Ed. Física"},
    {2, "Artes", "Plástica"},
    {1, "Artes", "Dib. Técnico"},
    {2, "Artes", "Música"},
    {1, "Artes", "Cultura Audiovisual"},
}};

// Expands the blocks in order, one row per teacher.
std::vector<DemoTeacher> teachers() {
  std::vector<DemoTeacher> rows;
  for (const TeacherBlock& block : kTeacherBlocks) {
    for (std::size_t n = 0; n < block.count; ++n) {
      // The running row count, not n, picks the name, so names carry on across blocks: the first
      // Valencià teacher comes after 8 + 6 rows and takes index 14.
      const std::size_t i = rows.size();
      // Fields follow DemoTeacher's declaration order: person, specialty, department.
      rows.push_back({std::string(kFirstNames[i]) + " " + std::string(kSurnames[i]), std::string(block.specialty),
                      std::string(block.department)});
    }
  }
  return rows;
}

// "1º ESO A" ... for the given letters.
std::vector<std::string> groups(std::string_view level, std::string_view letters) {
  std::vector<std::string> names;
  // One name per character of letters: "AB" gives two names and an empty string gives none, so
  // each letter must be a single byte.
  for (char letter : letters) names.push_back(std::string(level) + " " + letter);
  return names;
}

DemoTables build_tables() {
  DemoTables t;
  // Eight departments; every department string in the subjects and teacher blocks matches one of
  // these exactly.
  t.departments = {"Matemáticas",
                   "Lengua y Literatura",
                   "Lenguas Extranjeras",
                   "Ciencias Naturales",
                   "Ciencias Sociales y Humanidades",
                   "Tecnología e Informática",
                   "Educación Física",
                   "Artes"};
  // Twenty-seven subjects; the subject names used by the rooms, levels and electives below are all
  // drawn from this list with identical spelling.
  t.subjects = {
      {"Matemáticas", "Matemáticas"},
      {"Matemáticas Aplicadas a las CCSS", "Matemáticas"},
      {"Lengua Castellana y Literatura", "Lengua y Literatura"},
      {"Valenciano: Lengua y Literatura", "Lengua y Literatura"},
      {"Inglés", "Lenguas Extranjeras"},
      {"Francés", "Lenguas Extranjeras"},
      {"Geografía e Historia", "Ciencias Sociales y Humanidades"},
      {"Historia del Mundo Contemporáneo", "Ciencias Sociales y Humanidades"},
      {"Historia de España", "Ciencias Sociales y Humanidades"},
      {"Historia del Arte", "Ciencias Sociales y Humanidades"},
      {"Filosofía", "Ciencias Sociales y Humanidades"},
      {"Historia de la Filosofía", "Ciencias Sociales y Humanidades"},
      {"Latín", "Ciencias Sociales y Humanidades"},
      {"Griego", "Ciencias Sociales y Humanidades"},
      {"Economía", "Ciencias Sociales y Humanidades"},
      {"Valores Éticos / Religión", "Ciencias Sociales y Humanidades"},
      {"Biología y Geología", "Ciencias Naturales"},
      {"Física y Química", "Ciencias Naturales"},
      {"Anatomía Aplicada", "Ciencias Naturales"},
      {"Tecnología", "Tecnología e Informática"},
      {"Informática", "Tecnología e Informática"},
      {"Tecnología e Ingeniería", "Tecnología e Informática"},
      {"Educación Física", "Educación Física"},
      {"Plástica y Visual", "Artes"},
      {"Música", "Artes"},
      {"Dibujo Técnico", "Artes"},
      {"Cultura Audiovisual", "Artes"},
  };
  using quorvel_common::TimeOfDay;
  // Seven 50-minute slots, back to back except for a gap from 10:30 to 11:00, with three slots
  // before the gap and four after it.
  t.class_slots = {
      {TimeOfDay::hm(8, 0), TimeOfDay::hm(8, 50)},    {TimeOfDay::hm(8, 50), TimeOfDay::hm(9, 40)},
      {TimeOfDay::hm(9, 40), TimeOfDay::hm(10, 30)},  {TimeOfDay::hm(11, 0), TimeOfDay::hm(11, 50)},
      {TimeOfDay::hm(11, 50), TimeOfDay::hm(12, 40)}, {TimeOfDay::hm(12, 40), TimeOfDay::hm(13, 30)},
      {TimeOfDay::hm(13, 30), TimeOfDay::hm(14, 20)},
  };
  // The recess fills exactly that gap between the third and fourth slots.
  t.recess = {TimeOfDay::hm(10, 30), TimeOfDay::hm(11, 0)};
  // Only a count and one shared capacity are given; the general rooms are not listed one by one.
  t.general_rooms = 40;
  t.general_room_capacity = 30;
  // Sixteen rooms, each with a non-empty subject list, so none is open to every subject. Most hold
  // 24, the gym and outdoor courts 60, and the music and audiovisual rooms 30.
  t.specialised_rooms = {
      {"Laboratorio de Biología 1", 24, {"Biología y Geología", "Anatomía Aplicada"}},
      {"Laboratorio de Biología 2", 24, {"Biología y Geología", "Anatomía Aplicada"}},
      {"Laboratorio de Física 1", 24, {"Física y Química"}},
      {"Laboratorio de Física 2", 24, {"Física y Química"}},
      {"Gimnasio Principal", 60, {"Educación Física"}},
      {"Pistas Exteriores", 60, {"Educación Física"}},
      {"Aula de Informática 1", 24, {"Informática", "Tecnología", "Tecnología e Ingeniería"}},
      {"Aula de Informática 2", 24, {"Informática", "Tecnología", "Tecnología e Ingeniería"}},
      {"Taller de Tecnología", 24, {"Tecnología", "Tecnología e Ingeniería"}},
      {"Aula de Plástica 1", 24, {"Plástica y Visual", "Dibujo Técnico"}},
      {"Aula de Plástica 2", 24, {"Plástica y Visual", "Dibujo Técnico"}},
      {"Aula de Plástica 3", 24, {"Plástica y Visual", "Dibujo Técnico"}},
      {"Aula de Dibujo Técnico", 24, {"Dibujo Técnico"}},
      {"Aula de Música 1", 30, {"Música"}},
      {"Aula de Música 2", 30, {"Música"}},
      {"Aula de Audiovisuales", 30, {"Cultura Audiovisual"}},
  };
  t.teachers = teachers();
  // Eight levels with 29 class groups (four levels of five letters, then 2, 3, 2 and 2). For every
  // group, its weekly sessions plus its elective blocks' weekly slots come to 34: 1º ESO has 32 +
  // 2, 4º ESO 28 + 3 + 3, and 2º BACH CT 30 + 4.
  t.levels = {
      {groups("1º ESO", "ABCDE"),
       {{"Matemáticas", 4},
        {"Lengua Castellana y Literatura", 4},
        {"Valenciano: Lengua y Literatura", 4},
        {"Inglés", 4},
        {"Geografía e Historia", 3},
        {"Biología y Geología", 3},
        {"Educación Física", 2},
        {"Tecnología", 2},
        {"Música", 2},
        {"Plástica y Visual", 2},
        {"Valores Éticos / Religión", 2}}},
      {groups("2º ESO", "ABCDE"),
       {{"Matemáticas", 4},
        {"Lengua Castellana y Literatura", 4},
        {"Valenciano: Lengua y Literatura", 4},
        {"Inglés", 4},
        {"Geografía e Historia", 3},
        {"Física y Química", 3},
        {"Educación Física", 2},
        {"Tecnología", 2},
        {"Música", 2},
        {"Plástica y Visual", 2},
        {"Valores Éticos / Religión", 2}}},
      {groups("3º ESO", "ABCDE"),
       {{"Matemáticas", 4},
        {"Lengua Castellana y Literatura", 4},
        {"Valenciano: Lengua y Literatura", 4},
        {"Inglés", 4},
        {"Geografía e Historia", 3},
        {"Biología y Geología", 2},
        {"Física y Química", 2},
        {"Educación Física", 2},
        {"Tecnología", 2},
        {"Música", 1},
        {"Plástica y Visual", 2},
        {"Valores Éticos / Religión", 2}}},
      {groups("4º ESO", "ABCDE"),
       {{"Matemáticas", 4},
        {"Lengua Castellana y Literatura", 4},
        {"Valenciano: Lengua y Literatura", 3},
        {"Inglés", 3},
        {"Geografía e Historia", 3},
        {"Educación Física", 2},
        {"Filosofía", 2},
        {"Plástica y Visual", 2},
        {"Música", 2},
        {"Informática", 2},
        {"Valores Éticos / Religión", 1}}},
      {groups("1º BACH CT", "AB"),
       {{"Matemáticas", 4},
        {"Lengua Castellana y Literatura", 3},
        {"Valenciano: Lengua y Literatura", 3},
        {"Inglés", 3},
        {"Filosofía", 3},
        {"Educación Física", 2},
        {"Física y Química", 4},
        {"Biología y Geología", 4},
        {"Dibujo Técnico", 4}}},
      {groups("1º BACH HCS", "ABC"),
       {{"Matemáticas Aplicadas a las CCSS", 4},
        {"Lengua Castellana y Literatura", 3},
        {"Valenciano: Lengua y Literatura", 3},
        {"Inglés", 3},
        {"Filosofía", 3},
        {"Educación Física", 2},
        {"Historia del Mundo Contemporáneo", 4},
        {"Latín", 4},
        {"Economía", 4}}},
      {groups("2º BACH CT", "AB"),
       {{"Matemáticas", 4},
        {"Lengua Castellana y Literatura", 4},
        {"Valenciano: Lengua y Literatura", 4},
        {"Inglés", 3},
        {"Historia de España", 3},
        {"Historia de la Filosofía", 3},
        {"Física y Química", 4},
        {"Biología y Geología", 5}}},
      {groups("2º BACH HCS", "AB"),
       {{"Matemáticas Aplicadas a las CCSS", 4},
        {"Lengua Castellana y Literatura", 4},
        {"Valenciano: Lengua y Literatura", 4},
        {"Inglés", 3},
        {"Historia de España", 3},
        {"Historia de la Filosofía", 3},
        {"Historia del Arte", 4},
        {"Griego", 5}}},
  };
  // Nine blocks; each takes its groups from the same groups() call as its level, so the names
  // match. The 4º ESO groups sit in two blocks at once.
  t.electives = {
      {"Optativa 1º ESO", {"Francés", "Cultura Audiovisual"}, 2, groups("1º ESO", "ABCDE")},
      {"Optativa 2º ESO", {"Francés", "Cultura Audiovisual"}, 2, groups("2º ESO", "ABCDE")},
      {"Optativa 3º ESO", {"Francés", "Cultura Audiovisual"}, 2, groups("3º ESO", "ABCDE")},
      {"Itinerario Científico 4º ESO", {"Biología y Geología", "Física y Química"}, 3, groups("4º ESO", "ABCDE")},
      {"Itinerario Aplicado 4º ESO", {"Tecnología", "Francés"}, 3, groups("4º ESO", "ABCDE")},
      {"Modalidad 1º BACH Ciencias y Tecnología",
       {"Anatomía Aplicada", "Cultura Audiovisual"},
       4,
       groups("1º BACH CT", "AB")},
      {"Modalidad 1º BACH Humanidades y CCSS", {"Griego", "Cultura Audiovisual"}, 4, groups("1º BACH HCS", "ABC")},
      {"Modalidad 2º BACH Ciencias y Tecnología",
       {"Tecnología e Ingeniería", "Dibujo Técnico"},
       4,
       groups("2º BACH CT", "AB")},
      {"Modalidad 2º BACH Humanidades y CCSS", {"Latín", "Economía"}, 4, groups("2º BACH HCS", "AB")},
  };
  return t;
}

}  // namespace

std::string DemoTeacher::display_name() const { return person + " (" + specialty + ")"; }

const DemoTables& demo_tables() {
  // Built on the first call only; C++ initialises this local static once even with concurrent
  // callers, and the reference stays valid for the rest of the program. Callers that need altered
  // tables must copy them.
  static const DemoTables tables = build_tables();
  return tables;
}

}  // namespace quorvel_application::seed
