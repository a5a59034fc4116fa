#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/gfx/Image.h"
#include "kit/net/HttpClient.h"
#include "kit/net/ImageMemoryCache.h"

namespace kit {

// Pictures by address: from the memory cache, else from the disk cache (the fetched bytes, one
// file per address), else over HTTP. Loads of one address share one fetch. Completions run on
// the main loop, never inside `load`. Main thread only.
class ImageLoader {
public:
    using LoadId = std::uint64_t;

    struct Result {
        enum class Source { Memory, Disk, Network };
        std::string url;
        std::optional<Image> image;  // none when the load failed or the bytes are no picture
        std::string bytes;           // the picture's encoded bytes as fetched (empty from memory)
        std::string error;
        Source source = Source::Network;

        bool ok() const { return image.has_value(); }
    };
    using Completion = std::function<void(const Result&)>;

    // Loads through HttpClient::shared() into <AppHome>/Library/Caches/default.
    static ImageLoader& shared();

    // Without a folder the disk cache is Caches/default of the current AppHome.
    explicit ImageLoader(HttpClient& http, std::optional<std::filesystem::path> diskFolder = std::nullopt);
    ~ImageLoader();
    ImageLoader(const ImageLoader&) = delete;
    ImageLoader& operator=(const ImageLoader&) = delete;

    LoadId load(const std::string& url, Completion completion);
    // The completion will not run. The fetch stops when no other load waits for it.
    void cancel(LoadId id);
    // Cancels every load (the caches stay): a loader kept for the whole process starts afresh.
    void cancelAll();

    // At once, from memory only: lets a view show a known picture without a placeholder flash.
    std::optional<Image> cachedImage(const std::string& url) { return memory_.get(url); }

    ImageMemoryCache& memoryCache() { return memory_; }
    std::filesystem::path diskFolder() const;
    std::filesystem::path diskPath(const std::string& url) const;

private:
    struct Waiter {
        LoadId id;
        Completion completion;
    };
    struct Pending {
        std::vector<Waiter> waiters;
        RequestId request = 0;  // the running fetch, if any
    };

    void lookUp(const std::string& url);
    void fetched(const std::string& url, const HttpResult& answer);
    void finish(const std::string& url, const Result& result);
    std::optional<Image> decode(const std::string& url, const std::string& bytes) const;

    HttpClient& http_;
    std::optional<std::filesystem::path> diskFolder_;
    ImageMemoryCache memory_;
    std::map<std::string, Pending> pending_;
    LoadId nextId_ = 1;
    // Tasks and completions that outlive the loader check this before touching it.
    std::shared_ptr<ImageLoader*> self_;
};

}  // namespace kit
