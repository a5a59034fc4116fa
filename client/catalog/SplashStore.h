#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/net/HttpClient.h"

namespace qb {

// The two splash pictures the app shows at its next start: Documents/BanerImage.png and .gif, each
// with a user-defaults key of the same name holding the address its file came from (kSplashPngKey
// and kSplashGifKey). A download writes its file and its key together, on the main loop, and only
// while its slot still wants that address, so overlapping or stale downloads never leave file and
// key disagreeing and never refill a slot a later list emptied.
class SplashStore {
public:
    enum class Slot { Png, Gif };

    explicit SplashStore(kit::HttpClient& http = kit::HttpClient::shared());
    ~SplashStore();
    SplashStore(const SplashStore&) = delete;
    SplashStore& operator=(const SplashStore&) = delete;

    // A splash advert: place 1 fills the PNG slot, 2 the GIF slot, and the other slot is emptied.
    // Other places have no slot and change nothing.
    void store(long long place, const std::string& pic);
    // A list without any splash advert empties both slots.
    void clear();

    static std::string keyOf(Slot slot);

private:
    void empty(Slot slot);
    void downloaded(Slot slot, const std::string& pic, const kit::HttpResult& result);

    kit::HttpClient& http_;
    std::map<Slot, std::string> wanted_;  // the address each slot waits for; "" for none
    std::shared_ptr<SplashStore*> self_;
};

}  // namespace qb
