// The small interfaces of whatever the hand carries: anything can be sent back where it came
// from; a make-up tool names the record it puts on; a cleaning tool cleans the face it touches.
#pragma once

#include "core/records.h"

namespace core {

class IItemDrag {
public:
    virtual void ActionEndDrag() = 0;

protected:
    ~IItemDrag() = default;
};

class ICloth {
public:
    // The make-up record the tool puts on the face.
    virtual ClothData record() const = 0;

protected:
    ~ICloth() = default;
};

class IClean {
public:
    virtual void ActionClean() = 0;

protected:
    ~IClean() = default;
};

}  // namespace core
