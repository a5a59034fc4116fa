/*
 * Serves pictures by address from three tiers. `load` adds a waiter under its address in
 * `pending_` and, for the first waiter only, posts `lookUp` to the main loop. `lookUp` answers
 * from the memory cache, else from the bytes file named by the address's digest, else sends one
 * HTTP GET whose answer reaches `fetched`. Every path ends in `finish`, which takes the address's
 * entry out of `pending_` and runs each waiter's completion with one shared Result. Posted tasks
 * and HTTP callbacks hold only a weak pointer to `self_`, so they do nothing once the loader is
 * destroyed.
 */
#include "kit/net/ImageLoader.h"

#include <algorithm>
#include <span>
#include <utility>

#include "kit/base/AppHome.h"
#include "kit/base/Digest.h"
#include "kit/base/FileManager.h"
#include "kit/base/RunLoop.h"

namespace kit {

namespace {

bool isSuccess(const HttpResult& answer) {
    return answer.status >= 200 && answer.status < 300;
}

ImageLoader::Result resultFor(const std::string& url, ImageLoader::Result::Source source) {
    ImageLoader::Result result;
    result.url = url;
    result.source = source;
    return result;
}

std::string describe(const HttpResult& answer) {
    if (!answer.isAnswer()) return answer.failureText;
    return "HTTP status " + std::to_string(answer.status);
}

// Runs `task` on the loader later, unless it is gone by then.
template <typename Task>
auto guarded(const std::shared_ptr<ImageLoader*>& self, Task task) {
    // The task holds a weak copy of `self_` and locks it on each call; the destructor resets
    // `self_` first, so a task that runs afterwards finds it expired and drops its work.
    return [weak = std::weak_ptr(self), task = std::move(task)](auto&&... arguments) {
        if (auto loader = weak.lock()) task(**loader, arguments...);
    };
}

}  // namespace

ImageLoader& ImageLoader::shared() {
    static ImageLoader loader(HttpClient::shared());
    return loader;
}

ImageLoader::ImageLoader(HttpClient& http, std::optional<std::filesystem::path> diskFolder)
    : http_(http), diskFolder_(std::move(diskFolder)), self_(std::make_shared<ImageLoader*>(this)) {}

// `self_` goes first, so queued lookups and HTTP callbacks find the loader gone; `cancelAll` then
// stops the running fetches.
ImageLoader::~ImageLoader() {
    self_.reset();
    cancelAll();
}

std::filesystem::path ImageLoader::diskFolder() const {
    return diskFolder_ ? *diskFolder_ : AppHome::caches("default");
}

std::filesystem::path ImageLoader::diskPath(const std::string& url) const {
    // The file name is the digest of the whole address, query and fragment included, so two
    // addresses that differ only in their query get separate files.
    return diskFolder() / md5Hex(url);
}

ImageLoader::LoadId ImageLoader::load(const std::string& url, Completion completion) {
    LoadId id = nextId_++;
    auto& pending = pending_[url];
    pending.waiters.push_back(Waiter{id, std::move(completion)});
    // Later loads of the same address only join the list and share the one lookup and fetch. The
    // lookup is posted even for a memory hit, so no completion runs inside `load`.
    if (pending.waiters.size() == 1)
        RunLoop::main().post(guarded(self_, [url](ImageLoader& loader) { loader.lookUp(url); }));
    return id;
}

void ImageLoader::cancel(LoadId id) {
    // A linear search over every pending address; an id found in no list, because it already
    // finished or was cancelled, is ignored.
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
        auto& waiters = it->second.waiters;
        auto waiter = std::ranges::find(waiters, id, &Waiter::id);
        if (waiter == waiters.end()) continue;
        waiters.erase(waiter);
        // The fetch stops only with its last waiter. An entry whose posted lookup has not run yet
        // has request 0 and is just erased, and that lookup then finds no entry.
        if (waiters.empty()) {
            if (it->second.request) http_.cancel(it->second.request);
            pending_.erase(it);
        }
        return;
    }
}

void ImageLoader::cancelAll() {
    // Taken out first: dropping a completion may destroy what loads again.
    auto dropped = std::exchange(pending_, {});
    for (auto& [url, pending] : dropped) {
        if (pending.request) http_.cancel(pending.request);
    }
}

void ImageLoader::lookUp(const std::string& url) {
    // Gone when every load of it was cancelled; fetching when loads were cancelled and made again.
    auto pending = pending_.find(url);
    if (pending == pending_.end() || pending->second.request) return;
    if (auto image = memory_.get(url)) {
        auto result = resultFor(url, Result::Source::Memory);
        result.image = image;
        finish(url, result);
        return;
    }
    // A failed read falls through to the network; bytes that were read but do not decode are
    // removed, so later lookups fetch afresh.
    if (auto bytes = FileManager::readFile(diskPath(url)); bytes.ok()) {
        if (auto image = decode(url, bytes.value())) {
            memory_.put(url, *image);
            auto result = resultFor(url, Result::Source::Disk);
            result.image = image;
            result.bytes = std::move(bytes).value();
            finish(url, result);
            return;
        }
        static_cast<void>(FileManager::remove(diskPath(url)));  // a cache: best effort
    }
    auto onAnswer =
        guarded(self_, [url](ImageLoader& loader, const HttpResult& answer) { loader.fetched(url, answer); });
    // The stored request id lets `fetched` ignore an answer meant for an entry that was cancelled
    // and then loaded again, since the new entry holds another request.
    pending->second.request = http_.send(HttpRequest::get(url), onAnswer);
}

void ImageLoader::fetched(const std::string& url, const HttpResult& answer) {
    auto pending = pending_.find(url);
    // An answer is dropped when its address has no entry or the entry waits on a different
    // request.
    if (pending == pending_.end() || pending->second.request != answer.request) return;
    auto result = resultFor(url, Result::Source::Network);
    // A transport failure reports its failure text; a non-2xx status, e.g. 404, reports "HTTP
    // status 404". Both finish with no image.
    if (!answer.isAnswer() || !isSuccess(answer)) {
        result.error = describe(answer);
        finish(url, result);
        return;
    }
    // The bytes reach the result even when they do not decode; only bytes that decode go into the
    // memory and disk caches.
    result.bytes = answer.body;
    result.image = decode(url, answer.body);
    if (result.image) {
        memory_.put(url, *result.image);
        static_cast<void>(FileManager::writeAtomically(diskPath(url), answer.body));  // a cache: best effort
    } else {
        result.error = "not a picture";
    }
    finish(url, result);
}

void ImageLoader::finish(const std::string& url, const Result& result) {
    // `extract` removes the entry before any completion runs; an address already finished or
    // cancelled has nothing to extract.
    auto node = pending_.extract(url);
    if (node.empty()) return;
    // The waiters were taken out first: a completion may load again, or destroy the loader.
    for (auto& waiter : node.mapped().waiters) waiter.completion(result);
}

std::optional<Image> ImageLoader::decode(const std::string& url, const std::string& bytes) const {
    auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return Image::decode(data, Image::scaleFromFileName(url.substr(0, url.find_first_of("?#"))));
}

}  // namespace kit
