/*
 * Holds the table that links a component's name in content to its C++ type, its factory and its
 * fields. The single registry fills itself with the engine's types when it is built, and later
 * additions go through the same insert. One vector owns the descriptions, while two maps point
 * into it: by name for reading content, and by C++ type for finding the description of a live
 * component. All three must change together.
 */
#include "platform/content/component_registry.h"

#include <algorithm>

#include "platform/content/asset_kinds.h"
#include "platform/scene/camera.h"
#include "platform/scene/physics.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"

namespace platform {

// A linear search in registration order, so the first of two fields with the same name wins. The
// pointer leads into the fields vector and does not survive adding another field.
const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    // Passes this object rather than calling instance(), which is still initialising its static
    // here and must not be entered again.
    registerPlatformComponents(*this);
}

// Returns a raw pointer that the Builder goes on filling. It stays valid as more types are added,
// because the vector moves only the owning pointers, not the descriptions.
ComponentType* ComponentRegistry::insert(std::unique_ptr<ComponentType> type) {
    ComponentType* raw = type.get();
    if (auto it = byName_.find(raw->name); it != byName_.end()) {
        // The old description is read for its type here, so this has to come before the next step
        // destroys it. Without it, byType_ would keep a dangling pointer whenever the new
        // registration uses another class.
        byType_.erase(it->second->type);
        std::erase_if(types_, [&](auto& t) { return t.get() == it->second; });
    }
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    types_.push_back(std::move(type));
    return raw;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it != byName_.end() ? it->second : nullptr;
}

const ComponentType* ComponentRegistry::find(const Component& c) const {
    // Looks up the object's exact dynamic type: a class derived from a registered one is not found
    // unless it is registered itself.
    auto it = byType_.find(typeid(c));
    return it != byType_.end() ? it->second : nullptr;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& t : types_) out.push_back(t->name);
    // types_ is in registration order, so sorting makes the list independent of it.
    std::sort(out.begin(), out.end());
    return out;
}

// Inherited members such as Graphic::color are listed again for each type, because a description
// takes nothing from a base class's entry.
void registerPlatformComponents(ComponentRegistry& r) {
    r.add<Image>("Image")
        .field("color", &Graphic::color)
        .field("receivesTouches", &Graphic::receivesTouches)
        .field("sprite", &Image::sprite)
        .field("preserveAspect", &Image::preserveAspect);
    r.add<Text>("Text")
        .field("color", &Graphic::color)
        .field("receivesTouches", &Graphic::receivesTouches)
        .field("text", &Text::text)
        .field("richText", &Text::richText)
        .field("fontSize", &Text::fontSize)
        .field("align", &Text::align)
        .field("font", &Text::font);
    // The value goes through accessors: reading starts from the getter's result, decodes over it
    // and passes it to the setter that does not notify.
    r.add<Slider>("Slider")
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .property("value", &Slider::value, &Slider::setValueWithoutNotify)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle);
    r.add<Toggle>("Toggle")
        .field("interactable", &Toggle::interactable)
        .property("isOn", &Toggle::isOn, &Toggle::setIsOnWithoutNotify)
        .field("checkmark", &Toggle::checkmark);
    r.add<InputField>("InputField")
        .field("content", &InputField::content)
        .field("characterLimit", &InputField::characterLimit)
        .field("interactable", &InputField::interactable)
        .field("label", &InputField::label)
        .field("placeholder", &InputField::placeholder);
    r.add<SortLayer>("SortLayer").field("order", &SortLayer::order);
    r.add<Canvas>("Canvas")
        .field("mode", &Canvas::mode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("fitInside", &Canvas::fitInside);
    r.add<Camera>("Camera").field("orthographicSize", &Camera::orthographicSize);
    r.add<VirtualCamera>("VirtualCamera")
        .field("orthographicSize", &VirtualCamera::orthographicSize)
        .field("priority", &VirtualCamera::priority)
        .field("follow", &VirtualCamera::follow);
    r.add<CameraRig>("CameraRig")
        .field("blendTime", &CameraRig::blendTime)
        .field("boundsMin", &CameraRig::boundsMin)
        .field("boundsSize", &CameraRig::boundsSize);
    r.add<BoxCollider>("BoxCollider").field("offset", &Collider::offset).field("size", &BoxCollider::size);
    r.add<CircleCollider>("CircleCollider")
        .field("offset", &Collider::offset)
        .field("radius", &CircleCollider::radius);
    // Has no fields, but must be registered for content to be able to name it.
    r.add<Body>("Body");
    r.add<SkeletonView>("SkeletonView")
        .field("color", &Graphic::color)
        .field("receivesTouches", &Graphic::receivesTouches)
        .field("asset", &SkeletonView::asset)
        .field("skinName", &SkeletonView::skinName)
        .field("startingAnimation", &SkeletonView::startingAnimation)
        .field("startingLoop", &SkeletonView::startingLoop)
        .field("timeScale", &SkeletonView::timeScale);
    r.add<Animator>("Animator").field("controller", &Animator::controller);
    r.add<AudioPlayer>("AudioPlayer")
        .field("clip", &AudioPlayer::clip)
        .field("volume", &AudioPlayer::volume)
        .field("loop", &AudioPlayer::loop)
        .field("playOnStart", &AudioPlayer::playOnStart);
}

}  // namespace platform
