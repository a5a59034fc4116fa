#pragma once

#include <vector>

namespace kit {

// System sounds by number; nothing is heard here, each played sound is recorded.
class SystemSounds {
public:
    static SystemSounds& shared();
    void play(int soundId) { played_.push_back(soundId); }
    const std::vector<int>& played() const { return played_; }
    void reset() { played_.clear(); }

private:
    SystemSounds() = default;
    std::vector<int> played_;
};

}  // namespace kit
