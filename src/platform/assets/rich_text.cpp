/*
 * Counts, partly reveals and splits label text that mixes visible characters with markup tags. The
 * public functions share one scan: at each offset tagLength decides whether a whole tag starts
 * there, and charLength measures the character otherwise, so the steps never land inside either.
 * typewriterText first asks visibleLength whether anything is still hidden. splitRichText cuts the
 * text at tags and tracks the current style. Nothing is kept between calls except the random state
 * the caller passes in.
 */
#include "platform/assets/rich_text.h"

#include <cstdlib>

#include "platform/assets/content_reader.h"

namespace platform {

namespace {

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Byte length of the tag starting at i, or 0 if the text there isn't one.
std::size_t tagLength(std::string_view s, std::size_t i) {
    if (s[i] != '<' || i + 1 >= s.size()) return 0;
    const char first = s[i + 1];
    if (!isAsciiLetter(first) && first != '/') return 0;
    // Starting at i + 2 makes the shortest tag three bytes, such as "<b>" or "</>", so the text
    // between the brackets is never empty and splitRichText can read its first byte.
    for (std::size_t j = i + 2; j < s.size(); ++j) {
        if (s[j] == '>') return j - i + 1;
        if (s[j] == '<') return 0;
    }
    return 0;
}

// Byte length of the character at i: the lead byte's sequence, cut short at the first byte that
// doesn't continue it, so broken input still advances by whole, unsplit pieces.
std::size_t charLength(std::string_view s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    // A lead byte of 0xE2 asks for 3 bytes. A stray continuation byte (0x80 to 0xBF) or anything
    // from 0xF8 up counts as a single byte. For E2 82 41 the loop below stops at 41 and returns 2,
    // leaving the 'A' as its own character.
    const std::size_t want = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < want && i + n < s.size() && isContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
    return n;
}

// Only valid where tagLength returned non-zero, which guarantees that a byte follows the '<'.
bool isClosingTag(std::string_view s, std::size_t i) {
    return s[i + 1] == '/';
}

// xorshift32; zero is its one fixed point, so swap in a constant for it.
std::uint32_t nextRandom(std::uint32_t& state) {
    std::uint32_t x = state != 0 ? state : 0x9E3779B9u;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// The 64-bit product keeps the carry above 32 bits as the digit: 0x80000000 * 10 >> 32 is 5, and
// the largest input, 0xFFFFFFFF, gives 9.
char randomDigit(std::uint32_t& state) {
    // Scale by the high bits rather than taking % 10 of the weaker low ones.
    return static_cast<char>('0' + ((static_cast<std::uint64_t>(nextRandom(state)) * 10u) >> 32));
}

}  // namespace

std::size_t visibleLength(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t tag = tagLength(text, i)) {
            i += tag;
        } else {
            i += charLength(text, i);
            ++count;
        }
    }
    return count;
}

std::string typewriterText(std::string_view full, std::size_t shown, bool scrambleDigits,
                           std::uint32_t& rngState) {
    if (shown >= visibleLength(full)) return std::string(full);

    // Every character is at least one byte and becomes at most one digit, so this never grows.
    std::string out;
    out.reserve(full.size());

    std::size_t revealed = 0;
    std::size_t i = 0;
    while (i < full.size()) {
        const std::size_t tag = tagLength(full, i);
        const std::size_t len = tag != 0 ? tag : charLength(full, i);
        // For "<b>Hi</b>!" with shown = 2, the closing tag is still copied after the "i" and the
        // "!" then ends the loop, giving "<b>Hi</b>". With shown = 0 the opening tag already ends
        // it and the result is empty.
        if (revealed < shown || (tag != 0 && (scrambleDigits || isClosingTag(full, i)))) {
            out.append(full.substr(i, len));
            if (tag == 0) ++revealed;
        } else if (!scrambleDigits) {
            break;
        } else if (tag == 0) {
            // Spaces and line breaks are visible characters too, so they also turn into digits
            // until revealed.
            out.push_back(randomDigit(rngState));
        }
        i += len;
    }
    return out;
}

void splitRichText(std::string_view text, TextStyle base, bool rich, std::vector<TextRun>& out) {
    out.clear();
    // One stack per kind lets tags overlap: in "<b><i>x</b>y</i>" the "</b>" restores only the
    // bold flag, so "y" stays italic.
    std::vector<TextStyle> colors, sizes, bolds, italics;  // each kind's earlier values
    TextStyle style = base;
    // Joins a piece to the previous run when the style is unchanged, so "a<foo>b" yields one run
    // "ab".
    auto push = [&](std::string_view piece) {
        if (piece.empty()) return;
        if (!out.empty() && out.back().style == style)
            out.back().text += piece;
        else
            out.push_back({std::string(piece), style});
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t tag = rich ? tagLength(text, i) : 0;
        if (!tag) {
            i += charLength(text, i);
            continue;
        }
        // The pending text must go out before the tag changes the style, as it belongs to the old
        // one.
        push(text.substr(start, i - start));
        const std::string_view body = text.substr(i + 1, tag - 2);
        const bool closing = body.front() == '/';
        const std::string_view name = closing ? body.substr(1) : body.substr(0, body.find('='));
        const std::string_view value = closing || body.find('=') == std::string_view::npos
                                           ? std::string_view()
                                           : body.substr(body.find('=') + 1);
        auto change = [&](std::vector<TextStyle>& stack, auto apply) {
            if (closing) {
                if (stack.empty()) return;
                TextStyle earlier = stack.back();
                stack.pop_back();
                apply(style, earlier);
            } else {
                // Pushed even when the value turns out unusable, so the matching closing tag pops
                // this entry and not that of an enclosing tag.
                stack.push_back(style);
                TextStyle next = style;
                apply(next, TextStyle{});
                style = next;
            }
        };
        if (name == "color") {
            change(colors, [&](TextStyle& s, const TextStyle& earlier) {
                if (closing) return void(s.color = earlier.color);
                static const std::pair<std::string_view, Color> named[] = {
                    {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}}, {"red", {1, 0, 0, 1}},
                    {"green", {0, 1, 0, 1}}, {"blue", {0, 0, 1, 1}},  {"yellow", {1, 0.92f, 0.016f, 1}}};
                for (auto& [n, c] : named)
                    if (value == n) return void(s.color = c);
                if (auto c = parseHexColor(value)) s.color = *c;
            });
        } else if (name == "size") {
            change(sizes, [&](TextStyle& s, const TextStyle& earlier) {
                if (closing) return void(s.size = earlier.size);
                // strtof gives 0 for text that is no number, which the check below rejects; "40px"
                // reads as 40.
                const float size = std::strtof(std::string(value).c_str(), nullptr);
                if (size > 0) s.size = size;
            });
        } else if (name == "b") {
            change(bolds,
                   [&](TextStyle& s, const TextStyle& earlier) { s.bold = closing ? earlier.bold : true; });
        } else if (name == "i") {
            change(italics, [&](TextStyle& s, const TextStyle& earlier) {
                s.italic = closing ? earlier.italic : true;
            });
        }
        i += tag;
        start = i;
    }
    push(text.substr(start));
}

}  // namespace platform
