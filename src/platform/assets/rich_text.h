// Rich-text helpers for labels that carry markup such as <color=#ff0000>, </color>, <b>, <size=40>.
//
// A tag is '<', then text up to the next '>' that starts with a letter or '/' and holds no other '<'.
// Anything else, like the '<' in "a < b", is ordinary visible text. Visible characters are UTF-8
// code points; a malformed byte counts as one character so nothing is ever split or lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/math.h"

namespace platform {

std::size_t visibleLength(std::string_view text);

// The label as it looks with the first `shown` visible characters typed out.
//
// Tags before the cut are kept whole. Closing tags that directly follow the last revealed character
// are kept too (up to the first opening tag or next character), so a finished word closes its own
// colour instead of relying on the renderer; opening tags past the cut are left out.
// Without scrambleDigits the rest is dropped, so the result is always a prefix of `full`.
// With scrambleDigits every unrevealed visible character becomes a random digit and all tags stay,
// so the label keeps its length and styling while it rolls in. The digits come from a xorshift32
// stepped in `rngState` (zero is fine); the state only moves when a digit is drawn.
// shown >= visibleLength(full) returns `full` unchanged.
std::string typewriterText(std::string_view full, std::size_t shown, bool scrambleDigits,
                           std::uint32_t& rngState);

// A piece of a label in one style.
struct TextStyle {
    Color color = Color::white();
    float size = 48;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};
struct TextRun {
    std::string text;  // visible characters only, '\n' included
    TextStyle style;
};

// Splits a label into runs of one style. Understood tags: <color=#rrggbb[aa]> (or a name: white,
// black, red, green, blue, yellow), <b>, <i>, <size=N>, and their closing forms, which pop the
// latest change of their kind. Other tags are dropped unseen; without `rich`, all is plain text.
void splitRichText(std::string_view text, TextStyle base, bool rich, std::vector<TextRun>& out);

}  // namespace platform
