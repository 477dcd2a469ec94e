// How a label's text is broken into lines, for the renderer and for anything that must know where
// it breaks (the check that each language's lines fit their labels).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/assets/rich_text.h"

namespace platform {

// A word as laid out: its run, its text (with the spaces before it, but none at a line's start),
// its width and where it starts along its line.
struct LaidWord {
    const TextRun* run;
    std::string text;
    float x, width;
};
struct LaidLine {
    std::vector<LaidWord> words;
    float width = 0, height = 0;  // height 0: no word sets it (an empty line)
};

// Breaks `runs` into lines: a word with the spaces before it is measured whole; a line ends at
// '\n', or before a word that would take it past `width` once it has one (the word's spaces then
// dropped). `measure(word, run)` is a word's width; `height(run)` a line's height in that run.
template <class Measure, class Height>
std::vector<LaidLine> layOutLines(const std::vector<TextRun>& runs, float width, Measure measure,
                                  Height height) {
    std::vector<LaidLine> lines(1);
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < run.text.size() && run.text[end] == ' ') ++end;
            while (end < run.text.size() && run.text[end] != ' ' && run.text[end] != '\n') ++end;
            std::string word = run.text.substr(i, end - i);
            float w = measure(word, run);
            LaidLine* line = &lines.back();
            if (line->width + w > width && !line->words.empty()) {
                lines.emplace_back();
                line = &lines.back();
                word.erase(0, word.find_first_not_of(' '));
                w = measure(word, run);
            }
            line->words.push_back({&run, std::move(word), line->width, w});
            line->width += w;
            line->height = std::max(line->height, height(run));
            i = end;
        }
    }
    return lines;
}

}  // namespace platform
