// What the tutor relies on in its data beyond the table form: the lessons
// table's fields, page markers and file names, and the clients table's
// structure for the table-manager lesson.
#pragma once

#include <map>
#include <string>

#include "lesson_files.hpp"
#include "table_text.hpp"

namespace orb::datagen {

// Throws InputError at the first record or file that breaks a rule.
void checkLessonsTable(const TextTable& lessons, const std::map<std::string, LessonFile>& files);
void checkClientsTable(const TextTable& clients);

}  // namespace orb::datagen
