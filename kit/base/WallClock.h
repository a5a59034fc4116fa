#pragma once

namespace kit {

// Calendar time in seconds since 1970. Real by default; tests pin it and move it by hand.
class WallClock {
public:
    static double now();
    // Pins the clock at `secondsSince1970`; it stays there until moved or released.
    static void set(double secondsSince1970);
    static void advance(double seconds);
    // Back to real time.
    static void useSystemTime();
};

}  // namespace kit
