// How a lower layer reaches a higher one without naming it: the lower layer declares a small
// interface and one Port for it; the higher component that implements the interface binds itself.
// The port holds it by handle, so once that component is destroyed the port reads as empty and
// callers fall back to "not there". Binding again replaces the last binding.
//
//   // dressing (lower): what an item asks of whoever carries things
//   struct Carrier { virtual bool pick(ClothSlot&) = 0; static inline platform::Port<Carrier> port; };
//   // makeup (higher): the hand offers it
//   void HandCtrl::InitAwake() { dressing::Carrier::port.bind(*this); }
//   // the item asks, never naming the hand
//   if (dressing::Carrier* hand = dressing::Carrier::port.get()) hand->pick(*this);
#pragma once

#include "platform/util/handle.h"

namespace platform {

template <class Interface>
class Port {
public:
    // `impl` is both the referent that keeps the binding alive and the interface it offers.
    template <class Impl>
    void bind(Impl& impl) {
        static_assert(std::is_base_of_v<Interface, Impl> && std::is_base_of_v<Referent, Impl>);
        owner_ = Handle<Referent>(static_cast<Referent*>(&impl));
        impl_ = &impl;
    }
    // Only the bound implementer may unbind itself.
    void unbind(const Referent& impl) {
        if (owner_.get() == &impl) reset();
    }
    void reset() {
        owner_.reset();
        impl_ = nullptr;
    }
    Interface* get() const { return owner_ ? impl_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    Handle<Referent> owner_;
    Interface* impl_ = nullptr;
};

}  // namespace platform
