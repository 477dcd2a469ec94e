#include "platform/rich_text.h"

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
    // The shortest tag is three bytes, such as "<b>" or "</>", so callers may read the byte after
    // '<' once this returns nonzero.
    if (s[i] != '<' || i + 1 >= s.size()) return 0;
    const char first = s[i + 1];
    if (!isAsciiLetter(first) && first != '/') return 0;
    for (std::size_t j = i + 2; j < s.size(); ++j) {
        if (s[j] == '>') return j - i + 1;
        // In "<b <i>" the first '<' is therefore plain text and "<i>" is still found as a tag.
        if (s[j] == '<') return 0;
    }
    return 0;
}

// Byte length of the character at i: the lead byte's sequence, cut short at the first byte that
// doesn't continue it, so broken input still advances by whole, unsplit pieces.
std::size_t charLength(std::string_view s, std::size_t i) {
    // Plain char may be signed, which would make lead bytes negative and break the comparisons
    // below. E2 82 AC gives 3, while E2 82 41 gives 2 and leaves the 'A' for the next step.
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t want = lead >= 0xF8 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t n = 1;
    while (n < want && i + n < s.size() && isContinuation(static_cast<unsigned char>(s[i + n]))) ++n;
    return n;
}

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

// The product needs 64 bits. A draw of 0x80000000 gives '5', and the largest, 0xFFFFFFFF, still
// gives '9'.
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
        // For "<b>Hi</b> yo" with 2 shown, "</b>" is kept although the count is reached; the space
        // then ends the loop, giving "<b>Hi</b>". With scrambling, three digits follow instead.
        if (revealed < shown || (tag != 0 && (scrambleDigits || isClosingTag(full, i)))) {
            out.append(full.substr(i, len));
            if (tag == 0) ++revealed;
        } else if (!scrambleDigits) {
            break;
        } else if (tag == 0) {
            // Spaces and '\n' count as visible, so they turn into digits too.
            out.push_back(randomDigit(rngState));
        }
        i += len;
    }
    return out;
}

}  // namespace platform
