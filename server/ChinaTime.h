#pragma once

#include <chrono>
#include <string>

namespace demo {

// Times as the chain writes them: China Standard Time (UTC+8, no daylight saving).
struct ChinaTime {
    // "yyyy-MM-dd HH:mm:ss"
    static std::string text(std::chrono::system_clock::time_point when);
    // "yyyyMMddHHmmss", the head of an order number.
    static std::string digits(std::chrono::system_clock::time_point when);
};

}  // namespace demo
