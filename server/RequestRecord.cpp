/*
 * Keeps a bounded run of received calls: keptOf copies each call within a budget of
 * kMaxBytesPerCall bytes, spent on the path, then headers, then fields, then file names. add puts
 * the copy at the back and drops the front once capacity is reached, keeping bytes_ as the sum of
 * the kept copies' spent budgets under the one mutex.
 */
#include "server/RequestRecord.h"

namespace demo {

namespace {

// How much of `text` fits in what is left of a call's budget, cut before a UTF-8 continuation
// byte so that a cut value stays whole characters.
std::size_t fittingLength(const std::string& text, std::size_t left) {
    if (text.size() <= left) return text.size();
    std::size_t length = left;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) --length;
    return length;
}

// Copies entries of `from` into `to` while the budget lasts.
template <typename Map>
void keepEntries(const Map& from, Map& to, std::size_t& left) {
    for (const auto& [name, value] : from) {
        // A name that leaves no byte to spare ends the copy, so this entry and every later one in
        // key order is dropped.
        if (name.size() >= left) return;
        left -= name.size();
        auto length = fittingLength(value, left);
        to.emplace(name, value.substr(0, length));
        left -= length;
    }
}

}  // namespace

RequestRecord::Kept RequestRecord::keptOf(const ReceivedRequest& request) {
    Kept kept;
    std::size_t left = kMaxBytesPerCall;
    kept.request.path = request.path.substr(0, fittingLength(request.path, left));
    left -= kept.request.path.size();
    keepEntries(request.headers, kept.request.headers, left);
    keepEntries(request.fields, kept.request.fields, left);
    for (const auto& file : request.files) {
        auto names = file.fieldName.size() + file.fileName.size() + file.contentType.size();
        // Files keep names, type and size only; the first whose texts overflow the budget ends the
        // list.
        if (names > left) break;
        left -= names;
        kept.request.files.push_back({file.fieldName, file.fileName, file.contentType, file.size, {}});
    }
    kept.bytes = kMaxBytesPerCall - left;
    return kept;
}

void RequestRecord::add(const ReceivedRequest& request) {
    // A zero capacity records nothing.
    if (capacity_ == 0) return;
    auto kept = keptOf(request);
    std::lock_guard lock(mutex_);
    if (requests_.size() == capacity_) {
        bytes_ -= requests_.front().bytes;
        requests_.pop_front();
    }
    bytes_ += kept.bytes;
    requests_.push_back(std::move(kept));
}

std::vector<ReceivedRequest> RequestRecord::all() const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> all;
    for (const auto& kept : requests_) all.push_back(kept.request);
    return all;
}

std::vector<ReceivedRequest> RequestRecord::to(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedRequest> matching;
    for (const auto& kept : requests_)
        if (kept.request.path == path) matching.push_back(kept.request);
    return matching;
}

void RequestRecord::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    bytes_ = 0;
}

std::size_t RequestRecord::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

}  // namespace demo
