/*
 * Looks through a project's templates and scenes for things a player could not reach or read:
 * touch targets and text that are too small, weak text contrast, missing tap hints, and voice
 * clips without a written line. The entry point loads each file and walks its object tree,
 * measuring sizes in units of a 1080 x 1920 reference screen. It then runs two passes over the
 * whole project, one over level steps and one over voice clips. Findings are appended to the
 * caller's error list, while load failures go to local lists that are dropped. Contrast against a
 * sprite needs a picture reader, which has to be installed before the run.
 */
#include "flow/reach_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "audio/sound_manager.h"
#include "core/catalogue.h"
#include "flow/content_rules.h"
#include "flow/game_controller.h"
#include "platform/content/asset_kinds.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_manager.h"
#include "platform/content/template_asset.h"
#include "platform/scene/camera.h"
#include "platform/scene/events.h"
#include "platform/scene/widgets.h"
#include "stories/story_controller.h"
#include "stories/story_tap_obj.h"
#include "ui/ui_game_play.h"

namespace flow {

using platform::ContentErrors;
using platform::Object;
using platform::Resources;

namespace {

// The slot is a function static, so it exists on first use whatever the order of initialisation.
// It holds an empty function until setPictureReader fills it, and behind() tests for that before
// calling.
PictureReader& reader() {
    static PictureReader r;
    return r;
}

// Three significant digits keep the messages short: 4.4567 becomes "4.46".
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", double(v));
    return text;
}

float linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so white gives 1 and black gives 0, the range contrastRatio relies on.
float luminance(float r, float g, float b) {
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

struct Rgb {
    float r = 1, g = 1, b = 1;
};

// One file's objects, with what turns their units into units of the reference screen.
struct FileCheck {
    Resources& resources;
    ContentErrors& errors;
    std::string file;
    Object& root;
    float worldUnits = 1;  // reference pixels per world unit: 960 / the file's camera's half height
    // Shared by all the files of one run, so a picture used in many templates is decoded once.
    std::map<std::filesystem::path, Picture>& pictures;

    void error(const Object& o, const std::string& field, std::string message) const {
        errors.push_back({file, pathInFile(o), field, std::move(message)});
    }

    // Reference pixels per unit of `o`'s rectangle. Scales are left out: they are moments of play
    // (a popup growing in from nothing, a pressed button), not the sizes a screen is laid out in.
    float unitsOf(const Object& o) const {
        // The search starts at the object itself, and the nearest overlay canvas decides. The
        // smaller of the two ratios is used so that the whole canvas fits the screen: a 720 x 1280
        // reference gives 1.5, and 2160 x 1920 gives min(0.5, 1) = 0.5.
        for (const Object* at = &o; at; at = at->parent())
            if (const auto* canvas = at->getComponent<platform::Canvas>();
                canvas && canvas->mode == platform::Canvas::Mode::Overlay)
                return std::min(1080 / canvas->referenceResolution.x, 1920 / canvas->referenceResolution.y);
        // No overlay canvas above, so the object is measured through the file's camera.
        return worldUnits;
    }

    // The component of `o` that takes a finger's press or click, if any.
    static const platform::Component* handlerOf(const Object& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i) {
            platform::Component* c = o.component(i);
            // A slider that is not interactable is passed over, but the loop goes on, as another
            // component on the same object may still take the touch.
            if (const auto* slider = dynamic_cast<const platform::Slider*>(c); slider && !slider->interactable) continue;
            if (dynamic_cast<platform::ClickHandler*>(c) || dynamic_cast<platform::PressHandler*>(c)) return c;
        }
        return nullptr;
    }

    static bool takesTouches(const Object& o) {
        const auto* image = o.getComponent<platform::Image>();
        return image && image->receivesTouches;
    }

    // What a finger hits to reach `o`'s handler: its own picture and those under it that hand their
    // touches up to it (none of their own), as one box about `o`'s pivot.
    static void hitArea(const Object& o, platform::Vec2 at, bool self, platform::Vec2& lo, platform::Vec2& hi,
                        bool& any) {
        // A child with its own handler keeps its touches, so its whole branch is left out of the
        // parent's area. `self` lets the starting object past this test, since it has a handler by
        // definition.
        if (!self && handlerOf(o)) return;
        if (takesTouches(o)) {
            const platform::Vec2 size = o.rectSize();
            const platform::RectLayout* r = o.rectIfAny();
            const platform::Vec2 pivot = r ? r->pivot : platform::Vec2{0.5f, 0.5f};
            // `at` is where the pivot lies, so the corner is found by stepping back by the pivot's
            // share of the size. A 100 x 60 picture with a centred pivot at the origin spans -50
            // to 50 and -30 to 30.
            const platform::Vec2 l{at.x - size.x * pivot.x, at.y - size.y * pivot.y}, h = l + size;
            // The first box replaces lo and hi instead of merging with them; otherwise their
            // starting zeros would stretch the area to the origin.
            lo = any ? platform::Vec2{std::min(lo.x, l.x), std::min(lo.y, l.y)} : l;
            hi = any ? platform::Vec2{std::max(hi.x, h.x), std::max(hi.y, h.y)} : h;
            any = true;
        }
        // The descent goes on even when this object takes no touches, because a handler may have
        // its pictures only on its children.
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (const Object* child = o.child(i)) {
                const platform::Vec3 p = child->localPosition();
                hitArea(*child, at + platform::Vec2{p.x, p.y}, false, lo, hi, any);
            }
    }

    void touchTarget(const Object& o) const {
        const platform::Component* handler = handlerOf(o);
        if (!handler) return;
        // Stretched over whatever it is placed in, it has its size only there.
        if (const platform::RectLayout* r = o.rectIfAny();
            r && (r->anchorMin.x != r->anchorMax.x || r->anchorMin.y != r->anchorMax.y) &&
            (o.rectSize().x <= 0 || o.rectSize().y <= 0))
            return;
        platform::Vec2 lo{}, hi{};
        bool any = false;
        hitArea(o, {}, true, lo, hi, any);
        if (!any) return;  // nothing there takes a touch
        const float w = (hi.x - lo.x) * unitsOf(o), h = (hi.y - lo.y) * unitsOf(o);
        // Either side being short is enough to report. The half unit of slack keeps rounding in
        // the scaling from failing a target that just meets the minimum.
        if (w + 0.5f < kMinTouch || h + 0.5f < kMinTouch)
            error(o, std::string(platform::componentTypeName(*handler)) + " rect.sizeDelta",
                  "a touch target of " + number(w) + " x " + number(h) + " units; a finger needs " +
                      number(kMinTouch) + " x " + number(kMinTouch) + " (48 dp)");
    }

    // The mean colour of what `backing` draws behind the rectangle of `label`, composited on
    // white paper; false when it cannot be known.
    bool behind(const Object& label, const platform::Image& backing, Rgb& out) {
        const platform::Color tint = backing.color;
        if (!backing.sprite) {
            // A plain colour is blended over white by its alpha: black at alpha 0.5 gives 0.5 in
            // each channel.
            out = {tint.r * tint.a + (1 - tint.a), tint.g * tint.a + (1 - tint.a), tint.b * tint.a + (1 - tint.a)};
            return true;
        }
        const std::filesystem::path& png = backing.sprite->file;
        // Returning false means "unknown", and text() then leaves the contrast unjudged.
        if (png.extension() != ".png" || !reader()) return false;
        auto it = pictures.find(png);
        if (it == pictures.end()) {
            Picture p;
            // A failed read is stored as an empty picture, so the file is not tried again for the
            // next label; the size test below turns it away each time.
            if (!reader()(png, p)) p = {};
            it = pictures.emplace(png, std::move(p)).first;
        }
        const Picture& pic = it->second;
        if (pic.width <= 0 || pic.height <= 0) return false;
        // Both rectangles in the backing's units, about its pivot (scales left out, as above).
        const Object& b = backing.object();
        auto box = [](const Object& o, platform::Vec2 at, platform::Vec2& lo, platform::Vec2& hi) {
            const platform::Vec2 size = o.rectSize();
            const platform::RectLayout* r = o.rectIfAny();
            const platform::Vec2 pivot = r ? r->pivot : platform::Vec2{0.5f, 0.5f};
            lo = {at.x - size.x * pivot.x, at.y - size.y * pivot.y};
            hi = lo + size;
        };
        platform::Vec2 offset{};
        // Adds up local positions from the label to the backing, which must be one of its
        // ancestors for the sum to be an offset from the backing's pivot.
        for (const Object* at = &label; at && at != &b; at = at->parent()) {
            const platform::Vec3 p = at->localPosition();
            offset = offset + platform::Vec2{p.x, p.y};
        }
        platform::Vec2 blo, bhi, llo, lhi;
        box(b, {}, blo, bhi);
        box(label, offset, llo, lhi);
        const float x0 = std::max(blo.x, llo.x), x1 = std::min(bhi.x, lhi.x);
        const float y0 = std::max(blo.y, llo.y), y1 = std::min(bhi.y, lhi.y);
        // Without an overlap there is nothing to sample. The tests on the backing's own size also
        // keep the divisions below from dividing by zero.
        if (x1 <= x0 || y1 <= y0 || bhi.x <= blo.x || bhi.y <= blo.y) return false;
        // Maps the overlap to pixel columns. With a backing from -100 to 100, an overlap from -50
        // to 50 and a picture 400 pixels wide, this gives columns 100 up to 300. The max on the
        // end keeps at least one column for a very narrow label.
        const int px0 = int((x0 - blo.x) / (bhi.x - blo.x) * pic.width);
        const int px1 = std::max(px0 + 1, int((x1 - blo.x) / (bhi.x - blo.x) * pic.width));
        // Rows are counted from the top while y grows upwards, so the overlap's top edge gives the
        // first row. With a backing from -50 to 50, a top edge at 25 and 200 rows, that is (1 -
        // 0.75) * 200 = row 50.
        const int py0 = int((1 - (y1 - blo.y) / (bhi.y - blo.y)) * pic.height);
        const int py1 = std::max(py0 + 1, int((1 - (y0 - blo.y) / (bhi.y - blo.y)) * pic.height));
        double r = 0, g = 0, bl = 0;
        long n = 0;
        for (int y = std::max(0, py0); y < std::min(pic.height, py1); ++y)
            for (int x = std::max(0, px0); x < std::min(pic.width, px1); ++x, ++n) {
                const std::uint8_t* p = &pic.rgba[(std::size_t(y) * pic.width + x) * 4];
                // The pixel's alpha and the tint's alpha multiply, and the remainder is filled
                // with white, so a fully transparent pixel counts as white paper and not as black.
                const double a = p[3] / 255.0 * tint.a;
                r += p[0] / 255.0 * tint.r * a + (1 - a);
                g += p[1] / 255.0 * tint.g * a + (1 - a);
                bl += p[2] / 255.0 * tint.b * a + (1 - a);
            }
        // Clamping to the picture can leave no pixels, and the mean below would then divide by
        // zero.
        if (n == 0) return false;
        out = {float(r / n), float(g / n), float(bl / n)};
        return true;
    }

    void text(const Object& o) {
        const auto* label = o.getComponent<platform::Text>();
        if (!label) return;
        const float size = label->fontSize * unitsOf(o);
        if (size + 0.5f < kMinText)
            error(o, "Text.fontSize",
                  "text of " + number(size) + " units; the smallest a child reads is " + number(kMinText) + " (12 sp)");
        // The backing: the nearest picture or colour drawn under the label, from its ancestors.
        for (const Object* at = o.parent(); at; at = at->parent()) {
            const auto* image = at->getComponent<platform::Image>();
            // An image with no sprite and almost no alpha shows nothing, so the search moves on to
            // the next ancestor.
            if (!image || (!image->sprite && image->color.a <= 0.01f)) continue;
            Rgb bg;
            // When the nearest backing cannot be sampled the check ends here; a farther ancestor
            // would give the wrong colour.
            if (!behind(o, *image, bg)) return;
            const platform::Color c = label->color;
            // Translucent text is judged as it appears, mixed with its background: black at alpha
            // 0.5 on white counts as mid grey.
            const Rgb fg{c.r * c.a + bg.r * (1 - c.a), c.g * c.a + bg.g * (1 - c.a), c.b * c.a + bg.b * (1 - c.a)};
            const float ratio = contrastRatio(fg.r, fg.g, fg.b, bg.r, bg.g, bg.b);
            if (ratio < kMinContrast)
                error(o, "Text.color",
                      "contrast " + number(ratio) + ":1 against what is behind it (" + pathInFile(*at) +
                          "); text needs " + number(kMinContrast) + ":1");
            return;
        }
    }

    void walk(const Object& o) {
        touchTarget(o);
        text(o);
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (const Object* child = o.child(i)) walk(*child);
    }

    void hints() const {
        std::vector<ui::UIGamePlay*> displays;
        root.getComponentsInChildren(displays, true);
        for (const ui::UIGamePlay* d : displays) {
            const std::pair<const char*, const platform::Handle<Object>*> fields[] = {
                {"handTutTouch", &d->handTutTouch},
                {"hintHoldToChoose", &d->hintHoldToChoose},
                {"handTutDrag", &d->handTutDrag},
                {"handTutSwipe", &d->handTutSwipe}};
            for (const auto& [name, handle] : fields)
                if (!*handle) error(d->object(), std::string("UIGamePlay.") + name, "the hint points at nothing");
        }
    }
};

// The steps that ask for a tap show the hint hand at their target: both must be there.
void storyHints(Resources& resources, ContentErrors& errors) {
    ContentErrors loadErrors;  // each file's own problems are its loader's to report
    for (const std::string& path : resources.list<core::LevelsModel>(""))
        if (auto model = resources.load<core::LevelsModel>(path, &loadErrors))
            for (const core::LevelInfo& level : model->levelInfos) {
                bool tapsBackground = false, tapsObject = false;
                for (const core::StoryStep& step : level.storySteps) {
                    tapsBackground |= step.storyType == core::StoryType::TapBG;
                    tapsObject |= step.storyType == core::StoryType::TapToObj;
                }
                // Levels without a tap step need no hint, so their templates are not even loaded.
                if (!tapsBackground && !tapsObject) continue;
                const std::string levelPath = GameController::levelPath + level.pathName;
                auto t = resources.load<platform::Template>(levelPath, &loadErrors);
                if (!t || !t->root()) continue;
                std::vector<stories::StoryController*> stages;
                t->root()->getComponentsInChildren(stages, true);
                const std::string file = levelPath + ".template.json";
                for (const stories::StoryController* s : stages) {
                    const std::string at = pathInFile(s->object());
                    // The hand serves both kinds of tap, so it is required in either case, while
                    // the two targets below are each required only by their own kind of step.
                    if (!s->handTut) errors.push_back({file, at, "StoryController.handTut", "the tap hint is missing"});
                    if (tapsBackground && !s->tapBtn)
                        errors.push_back({file, at, "StoryController.tapBtn",
                                          "a step asks for a tap on the picture; the hint points at nothing"});
                    if (tapsObject && !s->storyTapObj)
                        errors.push_back({file, at, "StoryController.storyTapObj",
                                          "a step asks for a tap on an object; the hint points at nothing"});
                }
            }
}

// A clip spoken with no line to read: every voice must be some level's line.
void voicesHaveText(Resources& resources, ContentErrors& errors) {
    std::set<std::string> keys;
    ContentErrors loadErrors;
    for (const std::string& t : resources.list<platform::LocalizationTable>("Localization/en"))
        if (auto table = resources.load<platform::LocalizationTable>(t, &loadErrors))
            for (const std::string& key : table->keys())
                if (const std::string* line = table->find(key); line && !line->empty()) keys.insert(key);
    for (const char* folder : {audio::SoundManager::kConversationFolder, audio::SoundManager::kDiaryFolder})
        for (const std::string& clip : resources.list<platform::AudioClip>(folder)) {
            // Keeps what follows the last slash: "a/b/c" gives "c". With no slash, find_last_of
            // returns npos, and adding 1 wraps to 0, so the whole name is kept.
            const std::string key = clip.substr(clip.find_last_of('/') + 1);
            if (!keys.count(key))
                errors.push_back({clip, "", "voice",
                                  "a voice with no text on screen: no line '" + key + "' in Localization/en"});
        }
}

}  // namespace

// Replaces any earlier reader. Call it before checkReachRules; with none set, text over a sprite
// gets its size checked but not its contrast.
void setPictureReader(PictureReader r) {
    reader() = std::move(r);
}

// The order of the two colours does not matter, as the lighter one always goes on top. Equal
// colours give 1, and black on white gives 1.05 / 0.05 = 21.
float contrastRatio(float r1, float g1, float b1, float r2, float g2, float b2) {
    const float a = luminance(r1, g1, b1), b = luminance(r2, g2, b2);
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Returns how many templates and scenes were examined, not how many errors were found; a file that
// fails to load or has no root is not counted.
std::size_t checkReachRules(Resources& resources, ContentErrors& errors) {
    std::map<std::filesystem::path, Picture> pictures;
    std::size_t looked = 0;
    ContentErrors loadErrors;
    auto check = [&](const platform::Template& t, const std::string& file) {
        if (!t.root()) return;
        FileCheck f{resources, errors, file, *t.root(), 1, pictures};
        std::vector<platform::Camera*> cameras;
        t.root()->getComponentsInChildren(cameras, true);
        // The first camera found sets the scale for the whole file: a half height of 5 makes one
        // world unit 192 reference pixels. With no camera, or a size of zero, the scale stays 1.
        if (!cameras.empty() && cameras.front()->orthographicSize > 0)
            f.worldUnits = 960 / cameras.front()->orthographicSize;
        f.walk(*t.root());
        f.hints();
        ++looked;
    };
    for (const std::string& path : resources.list<platform::Template>(""))
        if (auto t = resources.load<platform::Template>(path, &loadErrors)) check(*t, path + ".template.json");
    for (const std::string& path : resources.list<platform::SceneTemplate>(""))
        if (auto t = resources.load<platform::SceneTemplate>(path, &loadErrors)) check(*t, path + ".scene.json");
    storyHints(resources, errors);
    voicesHaveText(resources, errors);
    return looked;
}

}  // namespace flow
