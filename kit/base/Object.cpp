/*
 * Turns type_info into plain class names and keeps a map from names to factories behind one mutex,
 * which registerClass, makeObject and registeredClassNames share.
 */
#include "kit/base/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <mutex>
#include <typeinfo>

namespace kit {

namespace {

std::mutex registryMutex;

std::map<std::string, ObjectFactory>& factoryRegistry() {
    // The map is built on first use, so registrations that run during static initialization in
    // other files find it ready.
    static std::map<std::string, ObjectFactory> factories;
    return factories;
}

std::string demangled(const char* mangled) {
    int status = 0;
    // The demangler returns a malloc'd buffer, freed here with std::free. When demangling fails,
    // the mangled name is returned as it is.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// "kit::ui::Label" -> "Label"; template arguments keep their own qualifiers ("Box<int>").
std::string withoutNamespace(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // Only a "::" outside angle brackets moves the start. For "kit::Box<kit::ui::Label>", the
        // one at index 3 sets start to 5, the inner ones come at depth 1, and the result is
        // "Box<kit::ui::Label>".
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

std::string className(const std::type_info& type) {
    return withoutNamespace(demangled(type.name()));
}

std::string Object::className() const {
    return kit::className(typeid(*this));
}

void registerClass(const std::string& name, ObjectFactory factory) {
    std::lock_guard lock(registryMutex);
    factoryRegistry()[name] = std::move(factory);
}

std::shared_ptr<Object> makeObject(const std::string& name) {
    ObjectFactory factory;
    {
        std::lock_guard lock(registryMutex);
        auto it = factoryRegistry().find(name);
        if (it == factoryRegistry().end()) return nullptr;
        // The factory is copied out and called after unlocking, so a factory that itself makes or
        // registers objects does not block on this non-recursive mutex.
        factory = it->second;
    }
    return factory ? factory() : nullptr;
}

std::vector<std::string> registeredClassNames() {
    std::lock_guard lock(registryMutex);
    std::vector<std::string> names;
    for (const auto& [name, factory] : factoryRegistry()) names.push_back(name);
    return names;
}

}  // namespace kit
