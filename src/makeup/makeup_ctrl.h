// The make-up step's controller, on the first child of the make-up stage: it starts the step with
// a dirty face, opens the kit once the cream has cleaned it, knows which kind of tool the open page
// offers and sends the pen to the swatch the player taps.
#pragma once

#include "core/enums.h"
#include "core/singleton.h"
#include "platform/util/handle.h"

namespace dressing {
class CharacterController;
}

namespace makeup {

class ColorMakeup;
class UIMakeUp;

class MakeupCtrl : public platform::ComponentOf<MakeupCtrl, core::Singleton<MakeupCtrl>> {
public:
    // How long the level stays blocked while the dirt washes off.
    static constexpr float kCleanBlockSeconds = 1.5f;

    platform::Handle<platform::Object> levelController;  // authored; not read
    platform::Handle<dressing::CharacterController> m_Character;
    platform::Handle<UIMakeUp> m_UIMakeup;
    core::TYPE_MAKEUP typeMakeupCurrent = core::TYPE_MAKEUP::NONE;
    bool isUsedDirty = false;
    platform::Handle<platform::Object> penDrag;

    // The step's controller while its stage is up; null outside the make-up step.
    static MakeupCtrl* running();

    void Action_CleanDirty();
    void ShowMakeupKit();
    void Action_PickMascara(ColorMakeup& _color);
    void Action_PickContouring(ColorMakeup& _color);

    void OnActivate() override;
    const char* typeName() const override { return "MakeupCtrl"; }

private:
    void pickPen(ColorMakeup& swatch);
};

}  // namespace makeup
