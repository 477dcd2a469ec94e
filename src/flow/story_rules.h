// Checks of the levels' stories across the catalogue, the text tables, the voice clips and the
// level templates: what a story step shows must have its line and its voice, a level's diary
// entry its line, step and bubble ids must agree (a bubble finds the step that times it by its
// id), and every analytics event a level sends must have a name the service takes.
#pragma once

#include <string_view>

#include "platform/util/content_error.h"
#include "platform/assets/resources.h"

namespace flow {

// Every story problem behind `resources`, each naming file, object and field. Returns how many
// levels it looked at.
std::size_t checkStoryRules(platform::Resources& resources, platform::ContentErrors& errors);

// Whether the build voices a line of the English table "story" + a level id: every line but the
// reminders ("remind_...") and lines with nothing to say, under a key that can name a file
// (tools/audio/make_voices.py makes them; the two must agree). The level's diary entry is voiced
// into the diary's folder, the other lines into the conversation's.
bool buildVoices(std::string_view key, std::string_view text);

}  // namespace flow
