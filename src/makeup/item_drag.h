// What the hand can do with whatever it carries: send it back where it came from.
#pragma once

namespace makeup {

class IItemDrag {
public:
    virtual void ActionEndDrag() = 0;

protected:
    ~IItemDrag() = default;
};

}  // namespace makeup
