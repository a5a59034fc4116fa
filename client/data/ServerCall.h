#pragma once

#include <string_view>
#include <vector>

namespace qb {

// What the customer sees while a call runs: the loading HUD (and the network broadcasts), or
// nothing, for what the app does in the background.
enum class CallFeedback { LoadingHUD, Quiet };

// How the gateway makes one call: everything it decides about a call besides its fields.
struct ServerCall {
    const char* path;
    CallFeedback feedback = CallFeedback::LoadingHUD;
    // The cart page reloads the next time it shows, since the call changed what is in a cart: marked
    // when the call is sent and again when it ends, answered or not.
    bool reloadsCart = false;
    // Whether the transport may send it again on a connection that dropped before the answer: an
    // order must come from a second tap, never from the transport.
    bool resendable = true;
    // False for a call the app never sends: it returns at once, nothing runs.
    bool sent = true;
};

// One entry of the call table: how the gateway makes the call, the request it sends and the answer
// it reads. A call site names the entry and fills the request; the answer's type comes with it.
template <typename Request, typename Answer>
struct Call {
    ServerCall how;
};

// Every entry of the call table, as each lists itself where it is defined (QB_CALL): its name and how
// it is made, in no set order. For what must cover each call the app can make (the test that sends
// every entry to the demo server); the app itself names the entries it makes.
class CallTable {
public:
    struct Entry {
        std::string_view name;
        const ServerCall* how;
    };

    static const std::vector<Entry>& entries() { return list(); }

    // Lists one entry as the program starts.
    struct Listing {
        Listing(std::string_view name, const ServerCall& how) { list().push_back({name, &how}); }
    };

private:
    static std::vector<Entry>& list() {
        static std::vector<Entry> entries;
        return entries;
    }
};

}  // namespace qb

// Defines the entry `name` of the call table and lists it in CallTable (as `name` followed by
// "Listed"): QB_CALL(kAreaList, Call<CityIdRequest, AreaHandler::Areas>{{.path = api::kAreaList}});
#define QB_CALL(name, ...)                    \
    inline constexpr auto name = __VA_ARGS__; \
    inline const ::qb::CallTable::Listing name##Listed(#name, name.how)
