#include "kit/base/Transliteration.h"

#include <map>
#include <memory>
#include <mutex>

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace kit {

namespace {

// Building a transform parses its rules, which is slow; each is built once and shared under a lock
// (a transliterator is not safe to use from two threads at once).
struct TransformCache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<icu::Transliterator>> transforms;

    icu::Transliterator* find(const std::string& id) {
        auto& slot = transforms[id];
        if (!slot) {
            UErrorCode status = U_ZERO_ERROR;
            slot.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD,
                                                           status));
            if (U_FAILURE(status)) slot.reset();
        }
        return slot.get();
    }
};

TransformCache& cache() {
    static TransformCache instance;
    return instance;
}

}  // namespace

std::string transliterate(const std::string& text, const std::string& transformId) {
    auto& transforms = cache();
    std::lock_guard lock(transforms.mutex);
    auto* transform = transforms.find(transformId);
    if (!transform) return text;
    auto unicode = icu::UnicodeString::fromUTF8(text);
    transform->transliterate(unicode);
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

}  // namespace kit
