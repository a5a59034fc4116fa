#pragma once

#include "kit/base/RunLoopSource.h"

namespace kit {

// Drives GLib's default main context from the main run loop, so GTK and the browser engine need no
// loop of their own: each turn dispatches what is ready, and the loop sleeps in the context's poll.
// Attached while at least one user holds it (see Use).
class GlibPump final : public RunLoopSource {
public:
    // While one lives, the pump serves the run loop.
    class Use {
    public:
        Use();
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
    };

    int perform() override;
    void wait(double seconds) override;
    void wake() override;

private:
    static GlibPump& shared();
    void retain();
    void release();

    int users_ = 0;
};

}  // namespace kit
