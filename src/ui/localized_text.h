// A label whose text comes from a text table, in the language the player chose. The label's own
// text is the English one, so a scene reads the same without tables; the table's line takes its
// place as the label is first shown, and again whenever the language changes.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace ui {

// The larger text size a player may choose: every label's font scaled by this. The validator holds
// every line to its label at this size too.
inline constexpr float kLargerTextFactor = 1.25f;

class LocalizedText : public platform::ComponentOf<LocalizedText> {
public:
    static constexpr const char* kTable = "ui";  // the interface's own lines

    std::string table = kTable;
    std::string key;

    void OnActivate() override;
    // Shows the line of the language now set, unless it already does.
    void Refresh();
    const char* typeName() const override { return "LocalizedText"; }

private:
    std::string shownIn_;  // the language the label's text is in; empty: the scene's own
};

// A value for a "{name}" place of an interface line.
struct LineValue {
    std::string_view name;
    std::string value;
};

// The interface line `key` in the language now set, each "{name}" in it replaced by its value, so a
// language may put the numbers where its grammar wants them. The key itself when no table has it.
std::string interfaceLine(std::string_view key, std::initializer_list<LineValue> values = {});

// The languages that have interface tables, in order ("en", "fr").
std::vector<std::string> offeredLanguages();
// Switches the game to `code`: saved, the text service and the voices moved over, and every label
// of the scenes shown again. Lines already on screen that were typed out (a bubble, a diary entry)
// keep their words until they are shown again.
void setLanguage(platform::Engine& engine, const std::string& code);

}  // namespace ui
