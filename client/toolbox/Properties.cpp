/*
 * Sets and reads an object's described properties by name through kit::classInfo, and keeps
 * per-object key renaming maps in a weak-keyed table. setDataDictionary renames the data keys
 * through mapDictionaryDataDictionary and hands the result to setAttributes, which runs setAll on
 * the main run loop. setAll finds each key's setter by walking the superclass chain.
 * dataDictionary reads values back through getters, but only for names the object's own class
 * declares.
 */
#include "client/toolbox/Properties.h"

#include <functional>
#include <mutex>

#include "client/core/WeakKeyTable.h"
#include "kit/base/ClassInfo.h"
#include "kit/base/RunLoop.h"

namespace qb {

namespace {

// Guards the table against set and find calls made from different threads at once.
std::mutex mapsMutex;

WeakKeyTable<nlohmann::json>& maps() {
    static WeakKeyTable<nlohmann::json> table;
    return table;
}

// The first property along the superclass chain that `matches`.
const kit::PropertyInfo* findProperty(const kit::Object& object,
                                      const std::function<bool(const kit::PropertyInfo&)>& matches) {
    for (const auto* info = kit::classInfo(object.className()); info;
         info = kit::classInfo(info->superclass)) {
        for (const auto& property : info->properties)
            if (matches(property)) return &property;
        // Stops at the root so that classInfo is never asked for an empty name.
        if (info->superclass.empty()) break;
    }
    return nullptr;
}

const kit::PropertyInfo* setterFor(const kit::Object& object, const std::string& selector) {
    return findProperty(object,
                        [&](const kit::PropertyInfo& p) { return p.set && p.setterName() == selector; });
}

const kit::PropertyInfo* getterFor(const kit::Object& object, const std::string& selector) {
    return findProperty(object,
                        [&](const kit::PropertyInfo& p) { return p.get && p.getterName() == selector; });
}

void setAll(const nlohmann::json& dictionary, kit::Object& object) {
    // Each key becomes a setter name, for example "age" gives "setAge:"; a key with no matching
    // setter is skipped.
    for (const auto& [key, value] : dictionary.items())
        if (const auto* property = setterFor(object, getSetterSelWithAttibuteName(key)))
            property->set(object, value);
}

}  // namespace

void setMapDictionary(const std::shared_ptr<kit::Object>& object, nlohmann::json map) {
    std::lock_guard lock(mapsMutex);
    maps().set(object, std::move(map));
}

nlohmann::json mapDictionary(const std::shared_ptr<kit::Object>& object) {
    std::lock_guard lock(mapsMutex);
    // A copy is returned under the lock, so the caller never holds a reference into the table.
    const auto* map = maps().find(object);
    return map ? *map : nlohmann::json();
}

void setDataDictionary(const std::shared_ptr<kit::Object>& object, const nlohmann::json& data) {
    setAttributes(mapDictionaryDataDictionary(mapDictionary(object), data), object);
}

nlohmann::json dataDictionary(const std::shared_ptr<kit::Object>& object) {
    if (!object) return nlohmann::json::object();
    return propertiesAndValuesDictionary(object, propertyNames(object->className()));
}

std::string getSetterSelWithAttibuteName(std::string_view name) {
    return kit::PropertyInfo::defaultSetterName(name);
}

void setAttributes(const nlohmann::json& dictionary, const std::shared_ptr<kit::Object>& obj) {
    if (!obj || !dictionary.is_object()) return;
    auto& loop = kit::RunLoop::main();
    // On the main thread the setters run at once. Elsewhere the dictionary and a shared owner of
    // the object are copied into the posted task, which keeps both alive until it runs.
    if (loop.isCurrentThread())
        setAll(dictionary, *obj);
    else
        loop.post([dictionary, obj] { setAll(dictionary, *obj); });
}

std::vector<std::string> propertyNames(std::string_view className) {
    std::vector<std::string> names;
    if (const auto* info = kit::classInfo(className))
        for (const auto& property : info->properties) names.push_back(property.name);
    return names;
}

nlohmann::json propertiesAndValuesDictionary(const std::shared_ptr<kit::Object>& object,
                                             const std::vector<std::string>& properties) {
    auto values = nlohmann::json::object();
    if (!object) return values;
    for (const auto& name : properties) {
        // The getter is matched by the given name, so a name whose getter is named differently is
        // left out.
        if (const auto* property = getterFor(*object, name)) {
            auto value = property->get(*object);
            // Example: a property whose getter returns null is stored as "" under its name.
            values[name] = value.is_null() ? nlohmann::json("") : value;
        }
    }
    return values;
}

nlohmann::json mapDictionaryDataDictionary(const nlohmann::json& map, const nlohmann::json& data) {
    if (!map.is_object() || !data.is_object()) return data;
    auto renamed = data;
    // Example: map {"id": "userId"} with data {"id": 5, "name": "a"} gives {"userId": 5, "name":
    // "a"}. A renamed key overwrites any entry already under the new name.
    for (const auto& [key, name] : map.items()) {
        // Map entries whose key is absent from the data, or whose value is not a string, are
        // skipped.
        if (!renamed.contains(key) || !name.is_string()) continue;
        auto value = renamed[key];
        renamed.erase(key);
        renamed[name.get<std::string>()] = std::move(value);
    }
    return renamed;
}

}  // namespace qb
