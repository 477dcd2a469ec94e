// Content that would leave a player stuck or paid for nothing: two levels of one number (the
// diary cannot leave), no levels at all (the book never comes), a diary line that waits longer
// than anyone plays, a text table that is empty or not UTF-8 (the player reads nothing, or
// boxes), a price below zero (a purchase pays coins). validate reports these with the rest; the
// game refuses to start on any of them, with the same lines.
#pragma once

#include <cstddef>

#include "platform/assets/resources.h"
#include "platform/util/content_error.h"

namespace flow {

// The longest wait before the diary writes its line, in seconds.
inline constexpr float kMaxDiaryTextSeconds = 60;

// Every trap in the content behind `resources`; returns how many catalogues, tables and pages it
// looked at.
std::size_t checkContentTraps(platform::Resources& resources, platform::ContentErrors& errors);

}  // namespace flow
