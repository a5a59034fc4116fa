#include "server/RequestRecord.h"

#include <algorithm>

namespace demo {

void RequestRecord::add(ReceivedRequest request) {
    std::lock_guard lock(m_mutex);
    m_requests.push_back(std::move(request));
}

std::vector<ReceivedRequest> RequestRecord::all() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<ReceivedRequest> RequestRecord::to(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    std::vector<ReceivedRequest> matching;
    std::copy_if(m_requests.begin(), m_requests.end(), std::back_inserter(matching),
                 [&](const ReceivedRequest& request) { return request.path == path; });
    return matching;
}

void RequestRecord::clear() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

}  // namespace demo
