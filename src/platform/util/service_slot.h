// Which service of a kind the process uses: one at a time, set by whoever made it (the runner, a
// test). A service that goes while in use empties its slot, so callers read "none", never a
// dangling one.
//
//   class RemoteConfig : public ServiceSlot<RemoteConfig> {...};
//   if (RemoteConfig* config = RemoteConfig::current()) config->fetch(...);
#pragma once

namespace platform {

template <class Service>
class ServiceSlot {
public:
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    static Service* current() { return current_; }
    static void setCurrent(Service* service) {
        current_ = service;
        slot_ = service;  // the base of it, taken while it is whole
    }

protected:
    ServiceSlot() = default;
    ~ServiceSlot() {
        if (slot_ == this) setCurrent(nullptr);
    }

private:
    static inline Service* current_ = nullptr;
    static inline const ServiceSlot* slot_ = nullptr;
};

}  // namespace platform
