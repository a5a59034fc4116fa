#pragma once

#include "kit/base/RunLoop.h"
#include "kit/net/HttpClient.h"

namespace qbtest {

// Runs the main loop until `http` runs no request and nothing is posted to the loop or scheduled on
// it: what the requests were to bring has come, so a test may check that something did not happen.
// False after `realSeconds` (a request or a timer that does not end).
[[nodiscard]] inline bool runUntilQuiet(const kit::HttpClient& http, double realSeconds = 5.0) {
    auto& loop = kit::RunLoop::main();
    return loop.runUntil([&] { return http.activity() == 0 && loop.isIdle(); }, realSeconds);
}

}  // namespace qbtest
