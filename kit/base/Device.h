#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace kit {

// The phone the app believes it runs on. Every value is settable (tests, host flags); reset()
// returns to an iPhone 6s on system 9.3.
class Device {
public:
    struct Dimensions {
        double width = 0;
        double height = 0;
        bool operator==(const Dimensions&) const = default;
    };

    static Device& current();

    std::string modelIdentifier() const;
    void setModelIdentifier(std::string identifier);
    // A UUID text ("E621E1F8-C36C-495A-93FC-0C247A3E6E5F") made at first use, unless set. Setting it
    // empty makes a device that reports none.
    std::string identifierForVendor() const;
    void setIdentifierForVendor(std::string identifier);
    std::string systemName() const { return "iOS"; }
    std::string systemVersion() const;
    void setSystemVersion(std::string version);
    // The leading number of the system version (9 for "9.3").
    int systemMajorVersion() const;

    // The screen in points and its scale (pixels per point).
    Dimensions screenSize() const;
    void setScreenSize(Dimensions size);
    double scale() const;
    void setScale(double scale);
    // The screen's current mode in pixels: the screen size times the scale unless set (a zoomed
    // display reports a mode of its own).
    Dimensions currentModeSize() const;
    void setCurrentModeSize(std::optional<Dimensions> pixels);

    void reset();

private:
    Device();

    mutable std::mutex mutex_;
    std::string model_;
    mutable std::optional<std::string> vendorIdentifier_;
    std::string systemVersion_;
    Dimensions screen_;
    double scale_ = 2;
    std::optional<Dimensions> modeSize_;
};

}  // namespace kit
