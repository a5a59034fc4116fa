#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace kit {

// The base of the kit's reference objects (views, view controllers, services). It knows its class
// name, and classes registered by name can be made from it (pages are made from names at start-up).
// Objects hand out shared and weak references to themselves, so they are only ever owned by a
// shared_ptr (std::make_shared): `new` and unique_ptr are refused at compile time.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    static void* operator new(std::size_t) = delete;
    static void* operator new[](std::size_t) = delete;

    // The unqualified class name of the dynamic type ("HomePageController", "View").
    virtual std::string className() const;

    template <typename T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <typename T>
    std::weak_ptr<T> weakAs() {
        return sharedAs<T>();
    }
};

// The unqualified name of a class ("ShopModel" for qb::ShopModel), for objects and plain values alike.
std::string className(const std::type_info& type);

using ObjectFactory = std::function<std::shared_ptr<Object>()>;

// Registers a factory under a class name; a later registration of the same name replaces it.
void registerClass(const std::string& name, ObjectFactory factory);
// A new object of the named class, or null when no class has that name.
std::shared_ptr<Object> makeObject(const std::string& name);
std::vector<std::string> registeredClassNames();

}  // namespace kit

// Registers class `Name` (default-constructible, made with std::make_shared) at program start.
#define KIT_REGISTER_CLASS(Name)                                                                      \
    namespace {                                                                                       \
    const bool kitRegistered##Name = [] {                                                             \
        ::kit::registerClass(                                                                         \
            #Name, [] { return std::static_pointer_cast<::kit::Object>(std::make_shared<Name>()); }); \
        return true;                                                                                  \
    }();                                                                                              \
    }
