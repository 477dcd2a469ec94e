// The small interfaces of whatever the hand carries: anything can be sent back where it came
// from; a cleaning tool cleans the face it touches.
#pragma once

namespace core {

class IItemDrag {
public:
    virtual void ActionEndDrag() = 0;

protected:
    ~IItemDrag() = default;
};

class IClean {
public:
    virtual void ActionClean() = 0;

protected:
    ~IClean() = default;
};

}  // namespace core
