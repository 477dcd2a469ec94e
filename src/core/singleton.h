// The single-instance base of the scene controllers: the first instance wins, a later one removes
// its own object, and a destroyed instance reads as empty.
//
//   class GameController : public platform::ComponentOf<GameController, core::Singleton<GameController>>
//   {...};
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/engine.h"

namespace core {

template <class T>
class Singleton : public platform::Component {
public:
    static inline platform::Handle<T> Instance;

    // Subclasses that extend it run this first.
    void OnCreate() override {
        if (!Instance) {
            Instance = static_cast<T*>(this);
            InitAwake();
        } else if (Instance.get() != this) {
            engine().destroy(object());
        }
    }
    virtual void InitAwake() {}
    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }
};

// Carries the boot scene's long-lived objects (its children) across every scene change.
class DontDestroyThisGameobject
    : public platform::ComponentOf<DontDestroyThisGameobject, Singleton<DontDestroyThisGameobject>> {
public:
    void OnCreate() override;
    const char* typeName() const override { return "DontDestroyThisGameobject"; }
};

}  // namespace core
