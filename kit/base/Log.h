#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Free-form debug lines without levels, written to standard error. Thread-safe.
void log(std::string_view line);
// Makes the line only when it goes somewhere (standard error or a capture): for lines that are
// costly to make, such as a whole server answer.
void logLazily(const std::function<std::string()>& makeLine);

// While alive, every logged line is also kept here (tests read what was logged).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;
    void clear();
};

// Whether lines also go to standard error (the host turns it off for a quiet prompt).
void setLogToStandardError(bool on);

}  // namespace kit
