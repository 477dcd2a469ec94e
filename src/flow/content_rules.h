// Checks across content files that no single loader can make: what a level names must exist, a
// book item must be something the heroine can wear, and the rig's views must be able to take what
// the rig hands them. The validator runs them with the rest.
#pragma once

#include <set>
#include <string>

#include "platform/util/content_error.h"
#include "platform/scene/object.h"
#include "platform/assets/resources.h"

namespace flow {

// Every cross-file problem of the content behind `resources`, each naming file, object and field.
// Returns how many levels, pages and rigs it looked at.
std::size_t checkContentRules(platform::Resources& resources, platform::ContentErrors& errors);

// The checks of the levels' stories (flow/story_rules.h) run beside these.

// The object's path below its template's root ("Cell_1/Item"); the root itself is "".
std::string pathInFile(const platform::Object& o);
// The languages that have text tables ("en" for Localization/en/...).
std::set<std::string> tableLanguages(platform::Resources& resources);

// Every text table against its kin in the other languages: each key of a table is in the table of
// the same name in every language, and every table's header names its language (the folder's),
// project, last translator and plural forms.
std::size_t checkTextTables(platform::Resources& resources, platform::ContentErrors& errors);

// Adds the checks above to the validator's list.
void registerContentRules();

}  // namespace flow
