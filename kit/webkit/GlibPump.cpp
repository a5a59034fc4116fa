#include "kit/webkit/GlibPump.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glib.h>

#include "kit/base/RunLoop.h"

namespace kit {

namespace {

// Dispatches at most this many ready sources per turn, so a busy context cannot starve the loop.
constexpr int kMaxDispatchesPerTurn = 64;

}  // namespace

GlibPump& GlibPump::shared() {
    // Made after the main loop, so destroyed before it.
    RunLoop::main();
    static GlibPump pump;
    return pump;
}

GlibPump::Use::Use() {
    shared().retain();
}

GlibPump::Use::~Use() {
    shared().release();
}

void GlibPump::retain() {
    if (users_++ == 0) RunLoop::main().addSource(this);
}

void GlibPump::release() {
    if (--users_ == 0) RunLoop::main().removeSource(this);
}

int GlibPump::perform() {
    int ran = 0;
    while (ran < kMaxDispatchesPerTurn && g_main_context_iteration(nullptr, FALSE)) ++ran;
    return ran;
}

// Polls the context's descriptors without dispatching: what becomes ready runs in the next perform().
void GlibPump::wait(double seconds) {
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context)) return;
    gint priority = 0;
    if (g_main_context_prepare(context, &priority)) {
        g_main_context_release(context);
        return;
    }
    std::vector<GPollFD> fds(8);
    gint timeout = 0;
    gint count;
    while ((count = g_main_context_query(context, priority, &timeout, fds.data(), gint(fds.size()))) >
           gint(fds.size()))
        fds.resize(count);
    int limit = int(std::min(std::ceil(seconds * 1000), 1e9));
    if (timeout < 0 || timeout > limit) timeout = limit;
    g_poll(fds.data(), count, timeout);
    g_main_context_release(context);
}

void GlibPump::wake() {
    g_main_context_wakeup(g_main_context_default());
}

}  // namespace kit
