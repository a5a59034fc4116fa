#pragma once

#include "server/CityService.h"
#include "server/RouteTable.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace demo {

// Each customer's delivery addresses, in memory for the run: "address/get_list", "address/add",
// "address/edit", "address/del", "address/get_last", "address/get_default". A customer starts with
// the addresses of addresses.json; only the owner can read, change or delete an address. The last
// address is the one last used: saved, or named by an order confirmation or an order. The app starts
// from it, so the address a customer chose and checked out with is the current one after a restart.
class AddressService {
public:
    // Throws std::runtime_error when addresses.json is missing or not a JSON list.
    AddressService(const std::filesystem::path& dataDir, const CityService& cities);

    void addRoutes(RouteTable& routes);
    void reset();
    // The address books, for the state file.
    nlohmann::json state() const;
    void restore(const nlohmann::json& state);

    // The customer's address with this id, or null when the customer has none such.
    nlohmann::json addressOf(const std::string& userId, const std::string& addressId);
    // The customer's address with this id becomes the last one; an id of none of theirs changes
    // nothing.
    void markUsed(const std::string& userId, const std::string& addressId);

private:
    struct Book {
        std::vector<nlohmann::json> addresses;  // in the order they were saved
        long long lastSaved = 0;                // id of the address used last, 0 for none
        NLOHMANN_DEFINE_TYPE_INTRUSIVE(Book, addresses, lastSaved)
    };

    Book& bookOf(const std::string& userId);
    nlohmann::json record(const std::string& userId, long long id, const nlohmann::json& fields) const;
    nlohmann::json fieldsOf(const Call& call) const;
    nlohmann::json* find(Book& book, const std::string& id);

    nlohmann::json list(const Call& call);
    nlohmann::json add(const Call& call);
    nlohmann::json edit(const Call& call);
    nlohmann::json remove(const Call& call);
    nlohmann::json last(const Call& call);
    nlohmann::json defaultAddress(const Call& call);

    const CityService& cities_;
    nlohmann::json seeds_;
    mutable std::mutex mutex_;
    std::map<std::string, Book> books_;  // user id -> book
    long long nextId_ = 1;
};

}  // namespace demo
