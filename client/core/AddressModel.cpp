/*
 * Builds an address record from a server dictionary by routing each key through setValue to one of
 * its text fields, using a fixed name-to-member table. Afterwards, the default flag is recomputed
 * by comparing this record's id with the session's current address id.
 */
#include "client/core/AddressModel.h"

#include <nlohmann/json.hpp>

#include "client/core/ServerValue.h"
#include "client/core/User.h"

namespace qb {

std::shared_ptr<AddressModel> AddressModel::initWithDictionary(const nlohmann::json& dictionary) {
    auto model = std::make_shared<AddressModel>();
    // A dictionary that is not an object leaves every field unset.
    if (dictionary.is_object())
        for (auto& [key, value] : dictionary.items()) model->setValue(value, key);

    auto current = User::shareInstance().addressModel();
    long long currentId = current ? ServerValue::integer(textOf(current->addressid)) : 0;
    long long ownId = ServerValue::integer(textOf(model->addressid));
    // This is written after the filling, so it overrides any "default" value the server sent. For
    // example, when both ids read 12, the flag is "1".
    model->default_add = std::string(1, ownId == currentId ? '1' : '0');
    return model;
}

void AddressModel::setValue(const nlohmann::json& value, const std::string& key) {
    if (value.is_null()) return;
    // The server's "default" key is stored in default_add; keys not in the table are dropped.
    Field* field = fieldNamed(key == "default" ? "default_add" : key);
    if (!field) return;
    // Numbers keep their numeric value as text, so ids and coordinates read the same either way.
    *field = value.is_string() ? value.get<std::string>() : ServerValue::text(value);
}

AddressModel::Field* AddressModel::fieldNamed(const std::string& key) {
    // A static table of 15 member pointers, searched linearly on each call.
    static const std::pair<const char*, Field AddressModel::*> kFields[] = {
        {"phone", &AddressModel::phone},
        {"provinceid", &AddressModel::provinceid},
        {"userid", &AddressModel::userid},
        {"default_add", &AddressModel::default_add},
        {"cityname", &AddressModel::cityname},
        {"addressid", &AddressModel::addressid},
        {"address", &AddressModel::address},
        {"cityid", &AddressModel::cityid},
        {"username", &AddressModel::username},
        {"areaid", &AddressModel::areaid},
        {"provincename", &AddressModel::provincename},
        {"areaname", &AddressModel::areaname},
        {"district", &AddressModel::district},
        {"lat", &AddressModel::lat},
        {"lng", &AddressModel::lng},
    };
    for (auto& [name, member] : kFields)
        if (key == name) return &(this->*member);
    return nullptr;
}

}  // namespace qb
