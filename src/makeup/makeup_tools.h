// The make-up step's tools: the cream and the sponge, the mascara and contouring pen with its
// colour swatches, lipsticks on their stands and lenses (and lashes) on theirs. The hand picks
// them, carries them and puts them back; each knows its way home.
#pragma once

#include <cstdint>

#include "core/enums.h"
#include "core/item_drag.h"
#include "core/records.h"
#include "platform/scene/camera.h"
#include "platform/scene/events.h"
#include "platform/util/handle.h"
#include "platform/util/math.h"
#include "platform/scene/physics.h"
#include "platform/time/routine.h"
#include "platform/assets/sprite.h"

namespace makeup {

class SlotLipstick;
class SlotLen;

// The cream (removes the dirt, opens the kit) and the sponge (takes the make-up off again).
class SlotClean : public platform::ComponentOf<SlotClean>,
                  public platform::DragBeginHandler,
                  public platform::DragEndHandler,
                  public core::IItemDrag,
                  public core::IClean {
public:
    // The layer a carried cleaning tool touches the face on.
    static constexpr int kCleanToolLayer = 6;
    // A release this close to the stand puts the tool back.
    static constexpr float kBackToStand = 100;
    // The dirt view's skin of the cream rubbed in.
    static constexpr const char* kCreamSkin = "face-cream";

    core::TYPE_CLEAN type = core::TYPE_CLEAN::CREAM;
    bool isUsed = false;
    platform::Vec3 posBase;
    platform::Handle<platform::Object> parentBase;
    platform::Handle<platform::Object> handTut;
    platform::Handle<platform::Camera> mainCamera;

    void ActionEndDrag() override;
    void ActionClean() override;

    void OnStart() override;
    void OnDragBegin(const platform::PointerEvent& e) override;
    void OnDragEnd(const platform::PointerEvent& e) override;
    const char* typeName() const override { return "SlotClean"; }

private:
    void putBack();
    void creamDone();
    void spongeDone();
};

// The pen of the mascara and contouring pages; the swatch tapped decides what it puts on.
class PenDrag : public platform::ComponentOf<PenDrag>, public core::IItemDrag {
public:
    platform::Vec3 posBase;
    platform::Handle<platform::Object> parentBase;

    void ActionEndDrag() override;
    void ActionDrag(platform::Vec3 pos);

    void OnStart() override;
    void OnActivate() override;
    const char* typeName() const override { return "PenDrag"; }
};

// A colour swatch: tapped, it sends the pen to itself.
class ColorMakeup : public platform::ComponentOf<ColorMakeup>, public core::ICloth {
public:
    std::string colorCode;  // authored; not read
    core::ClothData clothData;
    // The pen picture of this colour, which the pen shows while it carries it; optional.
    platform::AssetRef<platform::Sprite> sprPen;

    void Action_btnClick();
    core::ClothData record() const override { return clothData; }
    void GenerateData();  // authoring: the record names the swatch's sprite

    void OnStart() override;
    const char* typeName() const override { return "ColorMakeup"; }
};

// What lipsticks and lenses share: a record, and a place on a stand to go back to.
class StandTool : public core::IItemDrag, public core::ICloth {
public:
    core::ClothData data;
    platform::Handle<platform::Object> trParrent;
    platform::Vec3 posBase;
    platform::Vec3 scaleBase = platform::Vec3::one();

    core::ClothData record() const override { return data; }
    void ActionEndDrag() override;

protected:
    ~StandTool() = default;
    void takePlace(platform::Object& self);
    virtual platform::Object& self() = 0;
};

class SlotLipstick : public platform::ComponentOf<SlotLipstick>, public StandTool {
public:
    void OnStart() override { takePlace(object()); }
    // Back in its stand, whose cap then closes over it.
    void ActionEndDrag() override;
    const char* typeName() const override { return "SlotLipstick"; }

private:
    platform::Object& self() override { return object(); }
};

class SlotLen : public platform::ComponentOf<SlotLen>, public StandTool {
public:
    void OnStart() override { takePlace(object()); }
    void OnActivate() override;
    void OnDeactivate() override;
    const char* typeName() const override { return "SlotLen"; }

private:
    platform::Object& self() override { return object(); }
    std::uint64_t subscription_ = 0;
};

// A lipstick stand: its button chooses the lipstick, and its cap rises to show it.
class BaseLip : public platform::ComponentOf<BaseLip> {
public:
    static constexpr float kCapDown = 75, kCapUp = 175;

    platform::Handle<platform::Object> lip_up;
    platform::Handle<SlotLipstick> lipDrag;
    platform::Handle<platform::BoxCollider> boxCollider2D;

    void Action_btnSelect();
    void Action_SelectLip();
    void Action_ReturnBase();
    void Open_SelectLip();
    void Action_Reset();
    // The cap down on the case and the stand no longer taking the lipstick back.
    void closeCap();

    void OnActivate() override;
    void OnStart() override;
    const char* typeName() const override { return "BaseLip"; }
};

// A lens (or lashes) stand: its button picks the lens; its collider takes the lens back a second on.
class BaseLen : public platform::ComponentOf<BaseLen> {
public:
    static constexpr float kColliderDelay = 1;

    platform::Handle<SlotLen> itemDrag;
    platform::Handle<platform::BoxCollider> boxCollider2D;

    void Action_btnSelect();
    void Action_ReturnBase();
    void Action_Reset() { Action_ReturnBase(); }

    void OnActivate() override;
    void OnStart() override;
    const char* typeName() const override { return "BaseLen"; }

private:
    // A second on, and once the hand has left the stand, the stand may take the tool back:
    // switched on under a hand that had not moved yet, it took it at once.
    platform::Routine armReturn(std::uint64_t run);
    bool toolOverStand() const;
    std::uint64_t armRun_ = 0;  // moves on at each choice and return, so an older wait lets it be
};

// Markers of the pen and lashes stands.
class BasePen : public platform::ComponentOf<BasePen> {
public:
    const char* typeName() const override { return "BasePen"; }
};
class BaseEyelashes : public platform::ComponentOf<BaseEyelashes> {
public:
    const char* typeName() const override { return "BaseEyelashes"; }
};

}  // namespace makeup
