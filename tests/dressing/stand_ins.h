// Stand-ins for what the dressing layer asks of the game above it: a level and a carrier that
// answer as their fields say, and a cleaning tool that counts its uses. Binding one replaces
// whatever the scene bound before.
#pragma once

#include "core/item_drag.h"
#include "dressing/dressing_ports.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace testing_support {

class LevelStandIn : public platform::ComponentOf<LevelStandIn>,
                     public dressing::LevelState,
                     public dressing::Carrier {
public:
    bool won = false, makeup = false, handBlocked = false, dirty = false;
    dressing::CharacterController* character = nullptr;
    int drops = 0, picks = 0;

    static LevelStandIn& bound(platform::Engine& engine) {
        auto& standIn = engine.createObject("Level stand-in").addComponent<LevelStandIn>();
        dressing::LevelState::port.bind(standIn);
        dressing::Carrier::port.bind(standIn);
        return standIn;
    }

    bool levelWon() const override { return won; }
    bool makeupStep() const override { return makeup; }
    dressing::CharacterController* levelCharacter() const override { return character; }
    bool inRunningLevel(const dressing::CharacterController&) const override { return true; }
    bool faceDirtUsed() const override { return dirty; }
    void cellShown(dressing::SlotDrop&) override {}
    void cellHidden(dressing::SlotDrop&) override {}
    void pageSwiped(bool) override {}

    bool busy() const override { return false; }
    bool blocked() const override { return handBlocked; }
    void pick(dressing::ClothSlot&) override { ++picks; }
    platform::Routine dropItem() override {
        ++drops;
        co_return;
    }
    const char* typeName() const override { return "LevelStandIn"; }
};

class CountingCleaner : public platform::ComponentOf<CountingCleaner>, public core::IClean {
public:
    int cleans = 0;
    void ActionClean() override { ++cleans; }
    const char* typeName() const override { return "CountingCleaner"; }
};

}  // namespace testing_support
