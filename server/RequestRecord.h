#pragma once

#include "server/ReceivedRequest.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

// The latest calls that reached a "rest_2" path, in arrival order, for tests to read. It keeps at
// most `capacity` of them, so a long run's memory stays flat.
class RequestRecord {
public:
    explicit RequestRecord(std::size_t capacity) : capacity_(capacity) {}

    // Forgets the oldest call once the record is full.
    void add(ReceivedRequest request);
    std::vector<ReceivedRequest> all() const;
    std::vector<ReceivedRequest> to(const std::string& path) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::size_t capacity_;
    std::deque<ReceivedRequest> requests_;
};

}  // namespace demo
