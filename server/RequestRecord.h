#pragma once

#include "server/ReceivedRequest.h"

#include <mutex>
#include <string>
#include <vector>

namespace demo {

// Every call that reached a "rest_2" path, in arrival order, for tests to read.
class RequestRecord {
public:
    void add(ReceivedRequest request);
    std::vector<ReceivedRequest> all() const;
    std::vector<ReceivedRequest> to(const std::string& path) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};

}  // namespace demo
