// Throws arbitrary answer bodies at the gateway's envelope reader: it must neither crash nor accept
// what is not a readable envelope.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/data/GatewayAnswer.h"
#include "client/data/ServerValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Kind = qb::GatewayAnswer::Kind;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto answer = qb::GatewayAnswer::unwrap(bytes);
    if (answer.kind == Kind::Unreadable) {
        if (!answer.data.isNull()) std::abort();
        return 0;
    }
    // A readable body parses on its own, and its "data" is what the reader handed over.
    auto whole = nlohmann::json::parse(bytes, nullptr, false);
    if (whole.is_discarded() || qb::ServerValue::member(whole, "data") != answer.data.toJson()) std::abort();
    if (answer.kind == Kind::Payload && !whole.contains("data")) std::abort();
    // What the gateway reads of a refused or outdated answer.
    (void)answer.message();
    (void)answer.data["app_url"].text();
    return 0;
}
