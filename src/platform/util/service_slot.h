// Which service of a kind the process uses: the engine, its resources and texts, the sound and
// device back ends, the outside services. One is in use at a time, named by whoever made it (the
// runner, a test) or, for the engine and what it owns, taken as it is made.
//
// One rule for all: a service set over another is in use until it goes; then the one it was set
// over is in use again, as when scopes nest. Setting one again that is already under others takes
// it back, and lets go of those set over it; setCurrent(nullptr) leaves none in use. A service
// that goes while another set over it is still in use went out of order: a debug build stops
// there; a release build takes it out from under, so nothing ever reads a gone one.
//
//   class RemoteConfig : public ServiceSlot<RemoteConfig> {...};
//   if (RemoteConfig* config = RemoteConfig::current()) config->fetch(...);
//   class Haptics : public ServiceSlot<Haptics, DesktopHaptics> {...};  // none set: a DesktopHaptics
//   Haptics::current().pop(20);
#pragma once

#include <cassert>
#include <type_traits>

namespace platform {

template <class Service, class Fallback = void>
class ServiceSlot {
public:
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    // The one in use: null when none is, or the fallback where the kind has one.
    using Current = std::conditional_t<std::is_void_v<Fallback>, Service*, Service&>;
    static Current current() {
        if constexpr (std::is_void_v<Fallback>) {
            return top_ ? top_->self_ : nullptr;
        } else {
            if (top_) return *top_->self_;
            static Fallback fallback;
            return fallback;
        }
    }
    static bool inUse() { return top_ != nullptr; }

    static void setCurrent(Service* service) {
        if (!service) {
            while (top_) top_->unlink();
            return;
        }
        ServiceSlot* slot = service;
        if (slot->linked_) {
            while (top_ != slot) top_->unlink();
            return;
        }
        slot->self_ = service;  // taken while it is whole
        slot->below_ = top_;
        slot->linked_ = true;
        top_ = slot;
    }

protected:
    ServiceSlot() = default;
    ~ServiceSlot() { leaveSlot(); }
    // Leaves the slot before the service's own parts go, for a service whose parts reach for the
    // one in use as they go.
    void leaveSlot() {
        if (!linked_) return;
        assert(top_ == this && "a service went while one set over it is still in use");
        unlink();
    }

private:
    void unlink() {
        if (!linked_) return;
        for (ServiceSlot** at = &top_; *at; at = &(*at)->below_) {
            if (*at == this) {
                *at = below_;
                break;
            }
        }
        self_ = nullptr;
        below_ = nullptr;
        linked_ = false;
    }

    static inline ServiceSlot* top_ = nullptr;
    Service* self_ = nullptr;
    ServiceSlot* below_ = nullptr;
    bool linked_ = false;
};

}  // namespace platform
