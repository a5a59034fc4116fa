/*
 * Keeps the PNG and GIF splash slots in step with the advert list. store empties the other slot,
 * skips addresses that are already stored or already downloading, and starts a download.
 * downloaded keeps the answer only if the slot still wants that address. self_ points back at the
 * store, and the destructor nulls it so that pending downloads skip a destroyed store.
 */
#include "client/catalog/SplashStore.h"

#include "client/data/UserDefaultsKeys.h"
#include "client/ui/File.h"
#include "kit/base/FileManager.h"
#include "kit/base/Log.h"
#include "kit/base/UserDefaults.h"
#include "kit/net/HttpRequest.h"

namespace qb {

namespace {

constexpr long long kPngPlace = 1;
constexpr long long kGifPlace = 2;

std::string documentsFile(SplashStore::Slot slot) {
    return File::pathWithFoldType(SplashStore::keyOf(slot), File::Documents);
}

}  // namespace

SplashStore::SplashStore(kit::HttpClient& http) : http_(http), self_(std::make_shared<SplashStore*>(this)) {}

SplashStore::~SplashStore() {
    *self_ = nullptr;
}

std::string SplashStore::keyOf(Slot slot) {
    return slot == Slot::Png ? kSplashPngKey : kSplashGifKey;
}

void SplashStore::empty(Slot slot) {
    wanted_[slot].clear();
    (void)File::remove(documentsFile(slot));  // no file there is as good as a removed one
    kit::UserDefaults::standard().setObject(keyOf(slot), "");
}

void SplashStore::clear() {
    empty(Slot::Png);
    empty(Slot::Gif);
}

void SplashStore::store(long long place, const std::string& pic) {
    if (place != kPngPlace && place != kGifPlace) return;
    Slot slot = place == kPngPlace ? Slot::Png : Slot::Gif;
    // Only one slot is ever filled: storing a PNG empties the GIF slot, and the other way round.
    empty(slot == Slot::Png ? Slot::Gif : Slot::Png);
    bool wasWanted = wanted_[slot] == pic;
    wanted_[slot] = pic;
    // No download when the key already holds this address or the same address is already on its
    // way.
    if (kit::UserDefaults::standard().stringForKey(keyOf(slot)) == pic || wasWanted) return;
    std::weak_ptr<SplashStore*> weak = self_;
    http_.send(kit::HttpRequest::get(pic), [weak, slot, pic](const kit::HttpResult& result) {
        auto self = weak.lock();
        if (self && *self) (*self)->downloaded(slot, pic, result);
    });
}

void SplashStore::downloaded(Slot slot, const std::string& pic, const kit::HttpResult& result) {
    // A download the slot no longer wants is dropped, so an older or emptied request cannot
    // overwrite a newer choice.
    if (wanted_[slot] != pic) return;
    // Success needs no transport failure, a 2xx status and a non-empty body.
    bool ok = result.failure == kit::HttpFailure::None && result.status / 100 == 2 && !result.body.empty();
    if (!ok) {
        wanted_[slot].clear();  // the next list tries again
        return;
    }
    if (auto written = kit::FileManager::writeAtomically(File::path(documentsFile(slot)), result.body);
        !written.ok()) {
        kit::log("splash picture not stored: " + written.error().message);
        wanted_[slot].clear();
        return;
    }
    // The key is written only after the file, so it names an address only once that address's file
    // is stored.
    kit::UserDefaults::standard().setObject(keyOf(slot), pic);
}

}  // namespace qb
