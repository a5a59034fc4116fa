#pragma once

// Timing two pieces of work against each other on a shared machine: they take turns in every
// iteration, so a busy moment weighs on both alike and their ratio holds where their times do not.
#include <chrono>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace qbbench {

inline double millisecondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Turn {
    std::string name;  // the counter of its time: <name>_ms or <name>_us
    std::function<void()> run;
};

enum class TimeUnit { Milliseconds, Microseconds };

// Runs `measured` then `reference` once per iteration; reports each one's mean time and `ratio`,
// the measured time over the reference's.
inline void timeInTurns(benchmark::State& state, const Turn& measured, const Turn& reference,
                        const std::string& ratio, TimeUnit unit = TimeUnit::Milliseconds) {
    double measuredMs = 0, referenceMs = 0;
    for (auto _ : state) {
        measuredMs += millisecondsOf(measured.run);
        referenceMs += millisecondsOf(reference.run);
    }
    bool micro = unit == TimeUnit::Microseconds;
    double scale = (micro ? 1000.0 : 1.0) / double(state.iterations());
    std::string suffix = micro ? "_us" : "_ms";
    state.counters[measured.name + suffix] = measuredMs * scale;
    state.counters[reference.name + suffix] = referenceMs * scale;
    state.counters[ratio] = measuredMs / referenceMs;
}

}  // namespace qbbench
