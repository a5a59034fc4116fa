/*
 * Keeps decoded images in a list ordered by use, newest first, with a hash index from key to list
 * node. `get` moves a hit to the front, `put` drops any older entry for the key and evicts from
 * the back until the new image fits, and `cost_` holds the sum of all entry costs.
 */
#include "kit/net/ImageMemoryCache.h"

namespace kit {

std::size_t ImageMemoryCache::costOf(const Image& image) {
    // Four bytes per pixel per frame: a 100×50 picture with 2 frames costs 40,000.
    return std::size_t(image.pixelWidth()) * std::size_t(image.pixelHeight()) * 4 * image.frameCount();
}

std::optional<Image> ImageMemoryCache::get(const std::string& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->image;
}

void ImageMemoryCache::put(const std::string& key, Image image) {
    if (auto old = index_.find(key); old != index_.end()) {
        cost_ -= old->second->cost;
        entries_.erase(old->second);
        index_.erase(old);
    }
    auto cost = costOf(image);
    // The old entry is already gone here, so an oversized replacement leaves the key uncached.
    if (cost > limit_) return;
    // Evicting down to the limit minus the new cost keeps `cost_` within the limit once the new
    // image is added.
    evictDownTo(limit_ - cost);
    entries_.push_front(Entry{key, std::move(image), cost});
    index_[key] = entries_.begin();
    cost_ += cost;
}

void ImageMemoryCache::clear() {
    entries_.clear();
    index_.clear();
    cost_ = 0;
}

void ImageMemoryCache::setLimit(std::size_t bytes) {
    limit_ = bytes;
    evictDownTo(limit_);
}

void ImageMemoryCache::evictDownTo(std::size_t bytes) {
    while (cost_ > bytes) {
        auto& last = entries_.back();
        cost_ -= last.cost;
        index_.erase(last.key);
        entries_.pop_back();
    }
}

}  // namespace kit
