#pragma once

namespace qb {

class ZwTimer;

// Told on every tick of a ZwTimer.
class ZwTimerDelegete {
public:
    virtual ~ZwTimerDelegete() = default;
    virtual void ZwTimerEvent(ZwTimer& timer) = 0;
};

}  // namespace qb
