/*
 * Keeps each user's address book in the StateStore. An addresses row, keyed by id and user_id,
 * holds the full JSON record, and an address_books row holds the last used id (0 for none). Every
 * route calls openBook first; on a user's first call it creates the book and copies the seed
 * addresses into it. The default address is the user's address with the lowest id, worked out on
 * each answer rather than stored. record builds the stored form from the call's fields and the
 * city list, and read checks records that come back from the store.
 */
#include "server/AddressService.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "server/DataFile.h"
#include "server/Envelope.h"

namespace demo {

static constexpr const char* notYoursMessage = "地址不存在";
// The keys of an address that an order reads as texts: its consignee and place.
static constexpr const char* kConsigneeKeys[] = {"username", "phone",    "provincename",
                                                 "cityname", "district", "address"};

// at and get throw when "addressid" is missing or is not a number; read relies on this to refuse
// such a record.
static long long idOf(const nlohmann::json& address) {
    return address.at("addressid").get<long long>();
}

AddressService::AddressService(const std::filesystem::path& dataDir, const CityService& cities,
                               StateStore& store)
    : cities_(cities), store_(store), seeds_(*DataFile::sharedList(dataDir / "addresses.json")) {
    // Gives the store a check for stored address records, whose id sits at /addressid; read throws
    // on a bad record.
    store_.readRecordsWith({"addresses", "record", {{"id", "/addressid"}}, [](const nlohmann::json& address) {
                                (void)read(address);
                            }});
}

// An object with a whole-number id, its consignee's keys texts when there.
nlohmann::json AddressService::read(nlohmann::json address) {
    (void)idOf(address);
    // Missing consignee keys are allowed; only a present key that holds something other than a
    // text is refused.
    for (const auto* key : kConsigneeKeys)
        if (address.contains(key) && !address[key].is_string())
            throw std::runtime_error(std::string("its \"") + key + "\" is not a text");
    return address;
}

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

// Seeds are copied only when the book is created, so a user who deletes them does not get them
// back. A new book answers 0, the same as "nothing used yet".
long long AddressService::openBook(const std::string& userId) {
    auto book = store_.query("SELECT last_used FROM address_books WHERE user_id = ?1", userId);
    if (book.next()) return book.number(0);
    store_.query("INSERT INTO address_books (user_id, last_used) VALUES (?1, 0)", userId).run();
    for (const auto& seed : seeds_) (void)insert(userId, seed);
    return 0;
}

nlohmann::json AddressService::insert(const std::string& userId, const nlohmann::json& fields) {
    // Each inserted address, seeds included, takes its id from the store's "addresses" counter.
    auto address = record(userId, store_.nextId("addresses"), fields);
    store_
        .query("INSERT INTO addresses (id, user_id, record) VALUES (?1, ?2, ?3)", idOf(address), userId,
               address)
        .run();
    return address;
}

void AddressService::setLastUsed(const std::string& userId, long long id) {
    store_.query("UPDATE address_books SET last_used = ?2 WHERE user_id = ?1", userId, id).run();
}

// The full record of an address from its saved fields; the city's name and province come from the
// city list. The id goes out as a number, as the chain's server writes it.
nlohmann::json AddressService::record(const std::string& userId, long long id,
                                      const nlohmann::json& fields) const {
    // "provincename" is always written empty, replacing any value in the fields. "areaid",
    // "areaname", "lat" and "lng" are filled only when absent, so an edit from fieldsOf, which
    // carries no area, stores empty area texts.
    auto address = fields;
    // An unknown city yields null, which leaves "cityname" and "provinceid" empty; this can happen
    // only for seeds, because fieldsOf refuses unknown cities.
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
    // A missing or empty coordinate is stored as "0", not as "".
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

std::optional<nlohmann::json> AddressService::find(const std::string& userId, long long id) {
    // The user_id condition makes another user's address id find nothing, and routes report that
    // as not found.
    auto found = store_.query("SELECT record FROM addresses WHERE id = ?1 AND user_id = ?2", id, userId);
    if (!found.next()) return std::nullopt;
    return read(found.json(0));
}

std::optional<nlohmann::json> AddressService::find(const std::string& userId, const std::string& id) {
    // An id text that recordIdIn cannot turn into a number finds nothing.
    auto number = recordIdIn(id);
    return number ? find(userId, *number) : std::nullopt;
}

nlohmann::json AddressService::marked(const std::string& userId, nlohmann::json address) {
    auto first = store_.query("SELECT id FROM addresses WHERE user_id = ?1 ORDER BY id LIMIT 1", userId);
    // Marks "1" only when this address has the lowest id in the user's book.
    address["default"] = first.next() && first.number(0) == idOf(address) ? "1" : "0";
    return address;
}

nlohmann::json AddressService::addressOf(const std::string& userId, const std::string& addressId) {
    (void)openBook(userId);
    // An unknown or foreign id answers JSON null rather than throwing.
    return find(userId, addressId).value_or(nullptr);
}

void AddressService::markUsed(const std::string& userId, const std::string& addressId) {
    (void)openBook(userId);
    // An unknown id leaves the last used address unchanged without an error.
    if (auto address = find(userId, addressId)) setLastUsed(userId, idOf(*address));
}

// Null for an empty book; an empty list when none of the addresses is wanted.
nlohmann::json AddressService::list(const Call& call) {
    // The default is 999 addresses. atoll reads non-digits as 0, and negatives are raised to 0;
    // for example "num=-3" gives LIMIT 0 and, for a non-empty book, an empty list.
    long long wanted = 999;
    if (auto num = call.field("num"); !num.empty()) wanted = std::max(0LL, std::atoll(num.c_str()));
    (void)openBook(call.userId);
    // An empty book answers null, not an empty array, which keeps it apart from "num=0".
    if (!store_.query("SELECT 1 FROM addresses WHERE user_id = ?1", call.userId).next())
        return Envelope::ok(nullptr);
    auto answer = nlohmann::json::array();
    auto rows = store_.query("SELECT record FROM addresses WHERE user_id = ?1 ORDER BY id LIMIT ?2",
                             call.userId, wanted);
    while (rows.next()) {
        auto address = read(rows.json(0));
        // Rows come in id order, so the first row is the default.
        address["default"] = answer.empty() ? "1" : "0";
        answer.push_back(std::move(address));
    }
    return Envelope::ok(answer);
}

nlohmann::json AddressService::add(const Call& call) {
    // Fields are checked before openBook, so a refused call leaves a first-time user's book
    // uncreated.
    auto fields = fieldsOf(call);
    (void)openBook(call.userId);
    auto address = insert(call.userId, fields);
    setLastUsed(call.userId, idOf(address));
    return Envelope::ok(marked(call.userId, std::move(address)));
}

nlohmann::json AddressService::edit(const Call& call) {
    auto id = call.requiredField("address_id");
    auto fields = fieldsOf(call);
    (void)openBook(call.userId);
    auto address = find(call.userId, id);
    if (!address) throw CallError(EnvelopeCode::BadField, notYoursMessage);
    auto edited = record(call.userId, idOf(*address), fields);
    // The update matches on id alone; the find above has already confirmed that the user owns the
    // address.
    store_.query("UPDATE addresses SET record = ?2 WHERE id = ?1", idOf(edited), edited).run();
    setLastUsed(call.userId, idOf(edited));
    return Envelope::ok(marked(call.userId, std::move(edited)));
}

nlohmann::json AddressService::remove(const Call& call) {
    auto id = call.requiredField("address_id");
    auto lastUsed = openBook(call.userId);
    auto address = find(call.userId, id);
    if (!address) throw CallError(EnvelopeCode::BadField, notYoursMessage);
    // Deleting the last used address resets it to 0, so a later "get_last" answers null instead of
    // pointing at a removed row.
    if (idOf(*address) == lastUsed) setLastUsed(call.userId, 0);
    store_.query("DELETE FROM addresses WHERE id = ?1", idOf(*address)).run();
    return Envelope::ok({{"msg", "ok"}});
}

nlohmann::json AddressService::last(const Call& call) {
    auto lastUsed = openBook(call.userId);
    // A last used id of 0 means none. An id whose address no longer exists also answers null.
    auto address = lastUsed ? find(call.userId, lastUsed) : std::nullopt;
    return Envelope::ok(address ? marked(call.userId, std::move(*address)) : nlohmann::json());
}

nlohmann::json AddressService::defaultAddress(const Call& call) {
    (void)openBook(call.userId);
    auto first =
        store_.query("SELECT record FROM addresses WHERE user_id = ?1 ORDER BY id LIMIT 1", call.userId);
    if (!first.next()) return Envelope::ok(nullptr);
    auto address = read(first.json(0));
    address["default"] = "1";
    return Envelope::ok(std::move(address));
}

}  // namespace demo
