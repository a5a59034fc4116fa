#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "server/ReceivedRequest.h"

namespace demo {

// The latest calls that reached a "rest_2" path, in arrival order, for tests to read. It keeps at
// most `capacity` of them, and of each what tests read: its path, its headers and fields up to
// kMaxBytesPerCall (a longer value is cut, later ones dropped) and the names and sizes of its files,
// never their content. So a long run, or a run of large uploads, keeps the memory flat.
class RequestRecord {
public:
    static constexpr std::size_t kMaxBytesPerCall = std::size_t{64} * 1024;

    explicit RequestRecord(std::size_t capacity) : capacity_(capacity) {}

    // Forgets the oldest call once the record is full.
    void add(const ReceivedRequest& request);
    std::vector<ReceivedRequest> all() const;
    std::vector<ReceivedRequest> to(const std::string& path) const;
    void clear();
    // The bytes of text the record holds.
    std::size_t bytes() const;

private:
    struct Kept {
        ReceivedRequest request;
        std::size_t bytes = 0;
    };

    static Kept keptOf(const ReceivedRequest& request);

    mutable std::mutex mutex_;
    std::size_t capacity_;
    std::deque<Kept> requests_;
    std::size_t bytes_ = 0;
};

}  // namespace demo
