#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/CityService.h"
#include "server/RouteTable.h"
#include "server/StateStore.h"

namespace demo {

// Each customer's delivery addresses: "address/get_list", "address/add", "address/edit", "address/del",
// "address/get_last", "address/get_default". A customer starts with the addresses of addresses.json;
// only the owner can read, change or delete an address. The last address is the one last used: saved,
// or named by an order confirmation or an order. The app starts from it, so the address a customer
// chose and checked out with is the current one after a restart. A book lists its addresses in the
// order saved (by id); its first is the default one.
class AddressService {
public:
    // Throws std::runtime_error when addresses.json is missing or not a JSON list.
    AddressService(const std::filesystem::path& dataDir, const CityService& cities, StateStore& store);

    void addRoutes(RouteTable& routes);

    // The customer's address with this id, or null when the customer has none such.
    nlohmann::json addressOf(const std::string& userId, const std::string& addressId);
    // The customer's address with this id becomes the last one; an id of none of theirs changes
    // nothing.
    void markUsed(const std::string& userId, const std::string& addressId);

private:
    // A stored address as it is served: throws on one the service could not serve.
    static nlohmann::json read(nlohmann::json address);
    // The id of the book's last address (0 for none); a new customer's book is made first.
    long long openBook(const std::string& userId);
    nlohmann::json insert(const std::string& userId, const nlohmann::json& fields);
    void setLastUsed(const std::string& userId, long long id);
    nlohmann::json record(const std::string& userId, long long id, const nlohmann::json& fields) const;
    nlohmann::json fieldsOf(const Call& call) const;
    // The customer's address with this id, or nothing.
    std::optional<nlohmann::json> find(const std::string& userId, long long id);
    std::optional<nlohmann::json> find(const std::string& userId, const std::string& id);
    // The address with its "default" mark.
    nlohmann::json marked(const std::string& userId, nlohmann::json address);

    nlohmann::json list(const Call& call);
    nlohmann::json add(const Call& call);
    nlohmann::json edit(const Call& call);
    nlohmann::json remove(const Call& call);
    nlohmann::json last(const Call& call);
    nlohmann::json defaultAddress(const Call& call);

    const CityService& cities_;
    StateStore& store_;
    nlohmann::json seeds_;
};

}  // namespace demo
