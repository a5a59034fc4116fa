#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/base/ClassInfo.h"
#include "kit/base/Object.h"

namespace qb {

// Declaration texts of a described class (kit::ClassInfo), for developers. Each operation takes a
// class name, or an object for its own class. "None" stands for the runtime's nothing, which some
// operations give instead of an empty list.
using Declarations = std::optional<std::vector<std::string>>;

// A type encoding as a type name: "i" -> "int", "@\"NSString\"" -> "NSString*", "^d" -> "double *";
// an encoding it does not know comes back unchanged ("@?", a structure).
std::string decodeType(std::string_view encoding);

// One text per property the class itself declares; none when it declares none.
Declarations runtimeProperties(std::string_view className);
Declarations runtimeProperties(const kit::Object& object);
// " -> Class -> Superclass -> ... -> Object".
std::string runtimeParentClassHierarchy(std::string_view className);
std::string runtimeParentClassHierarchy(const kit::Object& object);
// Every described class whose superclass chain holds the class, the class itself included.
std::vector<std::string> runtimeSubClasses(std::string_view className);
std::vector<std::string> runtimeSubClasses(const kit::Object& object);
// Bytes; 0 for a class not described.
std::size_t runtimeInstanceSize(std::string_view className);
std::size_t runtimeInstanceSize(const kit::Object& object);
// "+ (type)selector..." per class method, "- (type)selector..." per instance method.
Declarations runtimeClassMethods(std::string_view className);
Declarations runtimeClassMethods(const kit::Object& object);
Declarations runtimeInstanceMethods(std::string_view className);
Declarations runtimeInstanceMethods(const kit::Object& object);
// One text per adopted protocol: its name, or "Name <Adopted, Others>".
Declarations runtimeProtocols(std::string_view className);
Declarations runtimeProtocols(const kit::Object& object);

// Method texts with `typeFormat` ("+" or "-") in front: "- (void)insert:(id)arg0 at:(int)arg1 ".
Declarations methodsForClass(const std::vector<kit::MethodInfo>& methods, std::string_view typeFormat);
enum class ProtocolMethods { Optional, Required };
enum class MethodSide { Class, Instance };
// "- (void)selector" per method of the protocol of that kind; an empty list when there are none.
std::vector<std::string> formattedMethodsForProtocol(const kit::ProtocolInfo& protocol,
                                                     ProtocolMethods required, MethodSide instance);
// "@property (nonatomic, strong) NSString* name".
std::string formattedPropery(const kit::PropertyInfo& property);

}  // namespace qb
