/*
 * Sends debug lines to standard error and to live LogCapture objects, all under one mutex. Every
 * capture shares a single captured list. The list is cleared when a capture is created while no
 * other capture is alive, grows while any capture lives, and can be read or cleared through any
 * capture.
 */
#include "kit/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace kit {

namespace {
std::mutex logMutex;
std::vector<std::string> captured;
std::vector<LogCapture*> captures;
bool toStandardError = true;
}  // namespace

void log(std::string_view line) {
    std::lock_guard lock(logMutex);
    if (toStandardError) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    // Lines are stored only while a capture exists, so the list does not grow when no capture is
    // alive.
    if (!captures.empty()) captured.emplace_back(line);
}

void logLazily(const std::function<std::string()>& makeLine) {
    {
        std::lock_guard lock(logMutex);
        if (!toStandardError && captures.empty()) return;
    }
    // The lock is released before makeLine runs, and log takes it again, so a line builder that
    // itself logs does not deadlock on the non-recursive mutex.
    log(makeLine());
}

void setLogToStandardError(bool on) {
    std::lock_guard lock(logMutex);
    toStandardError = on;
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex);
    // Only a capture created while no other capture is alive clears old lines; a nested capture
    // also sees lines logged before it existed.
    if (captures.empty()) captured.clear();
    captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(logMutex);
    return captured;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(logMutex);
    return std::any_of(captured.begin(), captured.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void LogCapture::clear() {
    std::lock_guard lock(logMutex);
    captured.clear();
}

}  // namespace kit
