#include "server/AddressService.h"

#include "server/DataFile.h"
#include "server/Envelope.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace demo {

static constexpr const char* notYoursMessage = "地址不存在";

static long long idOf(const nlohmann::json& address) {
    return address.at("addressid").get<long long>();
}

AddressService::AddressService(const std::filesystem::path& dataDir, const CityService& cities)
    : cities_(cities), seeds_(*DataFile::sharedList(dataDir / "addresses.json")) {}

void AddressService::addRoutes(RouteTable& routes) {
    auto route = [this](nlohmann::json (AddressService::*handler)(const Call&)) {
        return [this, handler](const Call& call) { return (this->*handler)(call); };
    };
    routes.add("address/get_list", Access::LoggedIn, route(&AddressService::list));
    routes.add("address/add", Access::LoggedIn, route(&AddressService::add));
    routes.add("address/edit", Access::LoggedIn, route(&AddressService::edit));
    routes.add("address/del", Access::LoggedIn, route(&AddressService::remove));
    routes.add("address/get_last", Access::LoggedIn, route(&AddressService::last));
    routes.add("address/get_default", Access::LoggedIn, route(&AddressService::defaultAddress));
}

void AddressService::reset() {
    std::lock_guard lock(mutex_);
    books_.clear();
    nextId_ = 1;
}

nlohmann::json AddressService::state() const {
    std::lock_guard lock(mutex_);
    return {{"books", books_}, {"nextId", nextId_}};
}

void AddressService::restore(const nlohmann::json& state) {
    std::lock_guard lock(mutex_);
    state.at("books").get_to(books_);
    state.at("nextId").get_to(nextId_);
}

// A new customer's book holds the demo addresses; call with the mutex held.
AddressService::Book& AddressService::bookOf(const std::string& userId) {
    auto [book, isNew] = books_.try_emplace(userId);
    if (isNew)
        for (const auto& seed : seeds_) book->second.addresses.push_back(record(userId, nextId_++, seed));
    return book->second;
}

// The full record of an address from its saved fields; the city's name and province come from the
// city list. The id goes out as a number, as the chain's server writes it.
nlohmann::json AddressService::record(const std::string& userId, long long id,
                                      const nlohmann::json& fields) const {
    auto address = fields;
    const auto& city = cities_.cityWith("city_id", fields.value("cityid", ""));
    address["addressid"] = id;
    address["userid"] = userId;
    address["cityname"] = city.is_null() ? "" : city.value("city_name", "");
    address["provinceid"] = city.is_null() ? "" : city.value("city_province", "");
    address["provincename"] = "";
    for (auto key : {"areaid", "areaname", "lat", "lng"})
        if (!address.contains(key)) address[key] = "";
    return address;
}

// The fields of an add or an edit; a city the list does not know is refused.
nlohmann::json AddressService::fieldsOf(const Call& call) const {
    auto cityId = call.requiredField("city_id");
    if (cities_.cityWith("city_id", cityId).is_null()) throw CallError(EnvelopeCode::BadField, "城市不存在");
    auto coordinate = [&](const char* name) {
        auto value = call.field(name);
        return value.empty() ? std::string("0") : value;
    };
    return {{"username", call.requiredField("name")},
            {"phone", call.requiredField("mobile")},
            {"cityid", cityId},
            {"district", call.requiredField("district")},
            {"address", call.requiredField("address")},
            {"lat", coordinate("lat")},
            {"lng", coordinate("lng")}};
}

nlohmann::json* AddressService::find(Book& book, const std::string& id) {
    auto found =
        std::find_if(book.addresses.begin(), book.addresses.end(),
                     [&](const nlohmann::json& address) { return std::to_string(idOf(address)) == id; });
    return found == book.addresses.end() ? nullptr : &*found;
}

nlohmann::json AddressService::addressOf(const std::string& userId, const std::string& addressId) {
    std::lock_guard lock(mutex_);
    const auto* address = find(bookOf(userId), addressId);
    return address ? *address : nlohmann::json();
}

void AddressService::markUsed(const std::string& userId, const std::string& addressId) {
    std::lock_guard lock(mutex_);
    auto& book = bookOf(userId);
    if (const auto* address = find(book, addressId)) book.lastSaved = idOf(*address);
}

// The first address of a book is its default one.
static nlohmann::json withDefaultMark(const std::vector<nlohmann::json>& addresses, std::size_t index) {
    auto address = addresses[index];
    address["default"] = index == 0 ? "1" : "0";
    return address;
}

nlohmann::json AddressService::list(const Call& call) {
    long long wanted = 999;
    if (auto num = call.field("num"); !num.empty()) wanted = std::max(0LL, std::atoll(num.c_str()));
    std::lock_guard lock(mutex_);
    auto& book = bookOf(call.userId);
    if (book.addresses.empty()) return Envelope::ok(nullptr);
    auto answer = nlohmann::json::array();
    for (std::size_t i = 0; i < book.addresses.size() && (long long)i < wanted; ++i)
        answer.push_back(withDefaultMark(book.addresses, i));
    return Envelope::ok(answer);
}

nlohmann::json AddressService::add(const Call& call) {
    auto fields = fieldsOf(call);
    std::lock_guard lock(mutex_);
    auto& book = bookOf(call.userId);
    book.addresses.push_back(record(call.userId, nextId_++, fields));
    book.lastSaved = idOf(book.addresses.back());
    return Envelope::ok(withDefaultMark(book.addresses, book.addresses.size() - 1));
}

nlohmann::json AddressService::edit(const Call& call) {
    auto id = call.requiredField("address_id");
    auto fields = fieldsOf(call);
    std::lock_guard lock(mutex_);
    auto& book = bookOf(call.userId);
    auto* address = find(book, id);
    if (!address) throw CallError(EnvelopeCode::BadField, notYoursMessage);
    *address = record(call.userId, idOf(*address), fields);
    book.lastSaved = idOf(*address);
    return Envelope::ok(withDefaultMark(book.addresses, std::size_t(address - book.addresses.data())));
}

nlohmann::json AddressService::remove(const Call& call) {
    auto id = call.requiredField("address_id");
    std::lock_guard lock(mutex_);
    auto& book = bookOf(call.userId);
    auto* address = find(book, id);
    if (!address) throw CallError(EnvelopeCode::BadField, notYoursMessage);
    if (idOf(*address) == book.lastSaved) book.lastSaved = 0;
    book.addresses.erase(book.addresses.begin() + (address - book.addresses.data()));
    return Envelope::ok({{"msg", "ok"}});
}

nlohmann::json AddressService::last(const Call& call) {
    std::lock_guard lock(mutex_);
    auto& book = bookOf(call.userId);
    for (std::size_t i = 0; i < book.addresses.size(); ++i)
        if (idOf(book.addresses[i]) == book.lastSaved)
            return Envelope::ok(withDefaultMark(book.addresses, i));
    return Envelope::ok(nullptr);
}

nlohmann::json AddressService::defaultAddress(const Call& call) {
    std::lock_guard lock(mutex_);
    auto& book = bookOf(call.userId);
    return Envelope::ok(book.addresses.empty() ? nlohmann::json() : withDefaultMark(book.addresses, 0));
}

}  // namespace demo
