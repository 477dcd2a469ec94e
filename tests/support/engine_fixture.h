// A small fixture for engine tests: an engine, the headless driver, and a journal that test
// components write their hooks into.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/engine.h"
#include "platform/device/headless.h"

namespace testing_support {

using Journal = std::vector<std::string>;

// Writes "<object>.<hook>" into the journal for every hook it gets.
class Recorder : public platform::ComponentOf<Recorder> {
public:
    Journal* journal = nullptr;
    void note(const char* hook) {
        if (journal) journal->push_back(object().name() + "." + hook);
    }
    void OnCreate() override { note("create"); }
    void OnActivate() override { note("activate"); }
    void OnStart() override { note("start"); }
    void OnTick() override { note("tick"); }
    void OnLateTick() override { note("late"); }
    void OnDeactivate() override { note("deactivate"); }
    void OnPause() override { note("pause"); }
    void OnResume() override { note("resume"); }
    void OnDestroy() override { note("destroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    Journal journal;  // first: the engine's shutdown hooks still write into it
    platform::Engine engine;
    platform::Headless run{engine};

    // A new object with a Recorder on it. It is built inactive, as content is, so that the
    // recorder is wired before its first hook.
    platform::Object& recorded(const std::string& name, platform::Object* parent = nullptr) {
        platform::Object& o = engine.createObject(name, parent);
        o.setActive(false);
        o.addComponent<Recorder>().journal = &journal;
        o.setActive(true);
        return o;
    }
    // The journal since the last call.
    Journal take() { return std::exchange(journal, {}); }
};

}  // namespace testing_support
