#pragma once

namespace kit {

// Work the main loop serves besides posted tasks and timers, and the way it sleeps while there is
// nothing else to do (the network client's sockets). Every call but wake() comes from the thread
// that runs the loop.
class RunLoopSource {
public:
    virtual ~RunLoopSource() = default;
    // Does the work that is ready; answers how many callbacks ran.
    virtual int perform() = 0;
    // Sleeps at most `seconds`; returns early when its own work is ready or wake() is called.
    virtual void wait(double seconds) = 0;
    // Safe from any thread: ends a wait() in progress, or makes the next one return at once.
    virtual void wake() = 0;
};

}  // namespace kit
