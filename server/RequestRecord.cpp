#include "server/RequestRecord.h"

#include <algorithm>

namespace demo {

void RequestRecord::add(ReceivedRequest request) {
    std::lock_guard lock(mutex_);
    if (capacity_ == 0) return;
    if (requests_.size() == capacity_) requests_.pop_front();
    requests_.push_back(std::move(request));
}

std::vector<ReceivedRequest> RequestRecord::all() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

std::vector<ReceivedRequest> RequestRecord::to(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> matching;
    std::copy_if(requests_.begin(), requests_.end(), std::back_inserter(matching),
                 [&](const ReceivedRequest& request) { return request.path == path; });
    return matching;
}

void RequestRecord::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

}  // namespace demo
