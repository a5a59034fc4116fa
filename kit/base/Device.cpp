/*
 * Holds the simulated device's settings behind one mutex, with defaults set by reset(). The vendor
 * identifier is made lazily as a random UUID, and the current mode size is derived from screen
 * size and scale unless one is set.
 */
#include "kit/base/Device.h"

#include <cstdio>
#include <cstdlib>
#include <random>

namespace kit {

namespace {

std::string makeUuid() {
    std::random_device device;
    unsigned char bytes[16];
    // Only the low byte of each draw is used, one draw per byte.
    for (auto& byte : bytes) byte = static_cast<unsigned char>(device() & 0xFF);
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4: random
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // RFC 4122 variant
    // 36 characters of uppercase hex and dashes, plus the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace

Device& Device::current() {
    static Device device;
    return device;
}

Device::Device() {
    reset();
}

void Device::reset() {
    std::lock_guard lock(mutex_);
    model_ = "iPhone8,1";
    // Clearing it means the next identifierForVendor() makes a new UUID.
    vendorIdentifier_.reset();
    systemVersion_ = "9.3";
    screen_ = {375, 667};
    scale_ = 2;
    modeSize_.reset();
}

std::string Device::modelIdentifier() const {
    std::lock_guard lock(mutex_);
    return model_;
}

void Device::setModelIdentifier(std::string identifier) {
    std::lock_guard lock(mutex_);
    model_ = std::move(identifier);
}

std::string Device::identifierForVendor() const {
    std::lock_guard lock(mutex_);
    // Made under the lock, so concurrent first calls share one identifier; the member is mutable
    // because a const getter fills it.
    if (!vendorIdentifier_) vendorIdentifier_ = makeUuid();
    return *vendorIdentifier_;
}

void Device::setIdentifierForVendor(std::string identifier) {
    std::lock_guard lock(mutex_);
    vendorIdentifier_ = std::move(identifier);
}

std::string Device::systemVersion() const {
    std::lock_guard lock(mutex_);
    return systemVersion_;
}

void Device::setSystemVersion(std::string version) {
    std::lock_guard lock(mutex_);
    systemVersion_ = std::move(version);
}

int Device::systemMajorVersion() const {
    // atoi reads the leading digits: "9.3" gives 9, and a version without a leading number gives
    // 0.
    return std::atoi(systemVersion().c_str());
}

Device::Dimensions Device::screenSize() const {
    std::lock_guard lock(mutex_);
    return screen_;
}

void Device::setScreenSize(Dimensions size) {
    std::lock_guard lock(mutex_);
    screen_ = size;
}

double Device::scale() const {
    std::lock_guard lock(mutex_);
    return scale_;
}

void Device::setScale(double scale) {
    std::lock_guard lock(mutex_);
    scale_ = scale;
}

Device::Dimensions Device::currentModeSize() const {
    std::lock_guard lock(mutex_);
    // With the defaults, 375 x 667 points at scale 2 give 750 x 1334 pixels.
    return modeSize_.value_or(Dimensions{screen_.width * scale_, screen_.height * scale_});
}

void Device::setCurrentModeSize(std::optional<Dimensions> pixels) {
    std::lock_guard lock(mutex_);
    // Passing nothing returns to the derived size.
    modeSize_ = pixels;
}

}  // namespace kit
