#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kit {

class Object;

// What a class tells about itself for reflection: its superclass, properties, methods and
// protocols, in the runtime's terms. Type encodings are the runtime's letter codes ("i", "d", "@",
// "@\"NSString\"", "^i"...). Values pass as JSON values; a null value is nothing.

struct PropertyInfo {
    std::string name;
    // The attribute list: "T<type>" first, then "N" (nonatomic), "&" (strong), "C" (copy), "W" (weak),
    // "R" (read-only), "G<getter>", "S<setter>", "V<ivar>", separated by commas.
    std::string attributes;
    std::function<nlohmann::json(const Object&)> get;
    std::function<void(Object&, const nlohmann::json&)> set;  // none for a read-only property

    // The value of an attribute letter, or none when the letter is absent.
    std::optional<std::string> attribute(char letter) const;
    // "name", or the "G" attribute.
    std::string getterName() const;
    // "setName:", or the "S" attribute.
    std::string setterName() const;
    // The setter a property of this name has by default: "set" + Name + ":".
    static std::string defaultSetterName(std::string_view name);
};

struct MethodInfo {
    std::string selector;  // "setName:", "count", "insert:at:"
    std::string returnType;
    std::vector<std::string> argumentTypes;  // one per ":" of the selector
};

struct ProtocolMethodInfo {
    std::string selector;
    bool required = true;
    bool instance = true;
};

struct ProtocolInfo {
    std::string name;
    std::vector<std::string> protocols;  // the protocols this one adopts
    std::vector<ProtocolMethodInfo> methods;
};

struct ClassInfo {
    std::string name;
    std::string superclass;  // empty for a root class
    std::size_t instanceSize = 0;
    std::vector<PropertyInfo> properties;  // declared by this class itself
    std::vector<MethodInfo> instanceMethods;
    std::vector<MethodInfo> classMethods;
    std::vector<std::string> protocols;

    template <typename T>
    static ClassInfo of(std::string name, std::string superclass) {
        return {std::move(name), std::move(superclass), sizeof(T), {}, {}, {}, {}};
    }
};

// A read-write property over a data member of `C`, values converted through JSON.
template <typename C, typename T>
PropertyInfo memberProperty(std::string name, std::string attributes, T C::*member) {
    return {std::move(name), std::move(attributes),
            [member](const Object& object) { return nlohmann::json(dynamic_cast<const C&>(object).*member); },
            [member](Object& object, const nlohmann::json& value) {
                dynamic_cast<C&>(object).*member = value.is_null() ? T{} : value.get<T>();
            }};
}

// Registers (or replaces) a class or protocol description. Thread-safe. The root "Object" is there.
void registerClassInfo(ClassInfo info);
void registerProtocolInfo(ProtocolInfo info);
// The description of a class or protocol, or null. The pointer stays valid until the same name is
// registered again.
const ClassInfo* classInfo(std::string_view name);
const ProtocolInfo* protocolInfo(std::string_view name);
// Every class described, by name.
std::vector<const ClassInfo*> describedClasses();

}  // namespace kit
