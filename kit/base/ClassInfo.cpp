/*
 * Keeps one process-wide registry of class and protocol descriptions by name, guarded by a mutex,
 * and reads property attribute lists. Entries are held by shared pointer, so registering a name
 * again frees the old description along with the raw pointers handed out for it.
 */
#include "kit/base/ClassInfo.h"

#include <cctype>
#include <map>
#include <mutex>
#include <sstream>

#include "kit/base/Object.h"

namespace kit {

namespace {

struct Registry {
    std::mutex mutex;
    // std::less<> lets the lookups below search by string_view without building a string.
    std::map<std::string, std::shared_ptr<const ClassInfo>, std::less<>> classes;
    std::map<std::string, std::shared_ptr<const ProtocolInfo>, std::less<>> protocols;

    Registry() { classes["Object"] = std::make_shared<ClassInfo>(ClassInfo::of<Object>("Object", "")); }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

std::optional<std::string> PropertyInfo::attribute(char letter) const {
    // Items are split at commas and the first one starting with the letter wins: in "T@,&,GisOn",
    // 'G' gives "isOn".
    std::istringstream list(attributes);
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty() && item[0] == letter) return item.substr(1);
    return std::nullopt;
}

std::string PropertyInfo::getterName() const {
    return attribute('G').value_or(name);
}

std::string PropertyInfo::setterName() const {
    return attribute('S').value_or(defaultSetterName(name));
}

std::string PropertyInfo::defaultSetterName(std::string_view name) {
    std::string setter = "set" + std::string(name) + ":";
    // "title" gives "setTitle:", while an empty name leaves "set:".
    if (!name.empty()) setter[3] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return setter;
}

void registerClassInfo(ClassInfo info) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The name is copied first because info is moved in the same statement.
    auto name = info.name;
    r.classes[name] = std::make_shared<const ClassInfo>(std::move(info));
}

void registerProtocolInfo(ProtocolInfo info) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto name = info.name;
    r.protocols[name] = std::make_shared<const ProtocolInfo>(std::move(info));
}

const ClassInfo* classInfo(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(name);
    return it == r.classes.end() ? nullptr : it->second.get();
}

const ProtocolInfo* protocolInfo(std::string_view name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.protocols.find(name);
    return it == r.protocols.end() ? nullptr : it->second.get();
}

std::vector<const ClassInfo*> describedClasses() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<const ClassInfo*> all;
    // The map's order makes the list sorted by name.
    for (const auto& [name, info] : r.classes) all.push_back(info.get());
    return all;
}

}  // namespace kit
