#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>

#include "kit/gfx/Image.h"

namespace kit {

// Decoded images by address, least recently used first out once their pixels pass the limit.
class ImageMemoryCache {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t(64) << 20;

    std::optional<Image> get(const std::string& key);
    void put(const std::string& key, Image image);
    void clear();

    // Bytes of pixel memory kept at most; an image larger than the limit is not kept at all.
    void setLimit(std::size_t bytes);
    std::size_t limit() const { return limit_; }
    std::size_t cost() const { return cost_; }

    static std::size_t costOf(const Image& image);

private:
    struct Entry {
        std::string key;
        Image image;
        std::size_t cost;
    };
    void evictDownTo(std::size_t bytes);

    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t limit_ = kDefaultLimit;
    std::size_t cost_ = 0;
};

}  // namespace kit
